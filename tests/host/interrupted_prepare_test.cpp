/*
 * Checks that a preparation killed with SIGKILL at any moment is completed by the next one. Two
 * clean runs of zidudaruvi --prepare first give the expected database contents and the length of
 * the work; then kTrials trials run on kWorkers workers side by side, each in its own folder and
 * windir, killing zidudaruvi alone or with its process group at a moment drawn from the seed.
 * After each kill any kvr.db present must equal a clean one, a lone kill must not leave upgrado
 * running, and a rerun must give the four entries, a NOVRA.INI naming kvr.db, and the clean
 * contents.
 */
#include "child_process.h"
#include "database_contents.h"
#include "ini_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>

using namespace kvr;

namespace {

constexpr int kTrials = 30;
// Each worker uses its own index for its folder, windir and messages file, so workers running at
// the same time never share files.
constexpr int kWorkers = 3; // installations prepared and killed side by side

// `zidudaruvi --prepare DIR` run as a program and killed with SIGKILL at
// random moments of its work, counted from the moment the installation's
// folder is there: alone (its upgrado must end with it) or with its whole
// process group, as Ctrl-C in ./run stops both.
class InterruptedPreparation : public testing::Test {
protected:
    QTemporaryDir dir;
    QString zidudaruvi = test::programFolder() + "/zidudaruvi";

    QString folder(int worker) { return dir.path() + QString("/inst%1/").arg(worker); }
    QString windir(int worker) { return dir.path() + QString("/win%1/").arg(worker); }
    QString database(int worker) { return folder(worker) + "kvr.db"; }

    // Each worker's program gets the system environment plus its own KVR_WINDIR and KVR_MESSAGES.
    QProcessEnvironment environment(int worker) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KVR_WINDIR", windir(worker));
        environment.insert("KVR_MESSAGES", dir.path() + QString("/messages%1.txt").arg(worker));
        return environment;
    }

    // Returns false if either removal fails; && skips the windir when the folder could not be
    // removed.
    bool removeInstallation(int worker) {
        return QDir(folder(worker)).removeRecursively() && QDir(windir(worker)).removeRecursively();
    }

    // From the moment the installation's folder is made to the program's end.
    test::Work work(int worker) { return test::workAfterPathExists(folder(worker)); }

    test::Finished prepare(int worker) {
        return test::runToEnd(zidudaruvi, {"--prepare", folder(worker)}, environment(worker),
                              work(worker));
    }

    // Whether a process still runs with the NOVRA.INI that a preparation of
    // this installation gives its upgrado.
    bool upgradoStillRuns(int worker) {
        // The preparation's upgrado is run with a KVR_WINDIR inside a kvr.db.preparando- folder of
        // the installation, so this prefix matches only this worker's upgrado.
        const QByteArray mark =
            ("KVR_WINDIR=" + folder(worker) + "kvr.db.preparando-").toLocal8Bit();
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile environ("/proc/" + pid + "/environ");
            // Processes whose environ cannot be opened are passed over.
            if (environ.open(QIODevice::ReadOnly) && environ.readAll().contains(mark)) {
                return true;
            }
        }
        return false;
    }

    QStringList entries(int worker) {
        return QDir(folder(worker))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

TEST_F(InterruptedPreparation, APreparationKilledAtAnyMomentIsCompletedByTheNextOne) {
    const std::uint32_t seed = test::testSeed();
    // Printed and recorded so a failing run can be repeated with KVR_TEST_SEED.
    std::cout << "seed " << seed << " (KVR_TEST_SEED=" << seed << " replays this run)" << std::endl;
    RecordProperty("seed", std::to_string(seed));

    // Two clean preparations: the shorter measures the work; both give the same database.
    const test::CleanRuns clean = test::measureCleanRuns([&] {
        const bool removed = removeInstallation(0);
        const test::Finished run =
            removed ? prepare(0) : test::Finished{-1, 0, "the installation could not be removed"};
        return std::pair{run, test::databaseContents(database(0))};
    });
    ASSERT_TRUE(clean.failure.isEmpty()) << clean.failure;
    const QStringList& expected = clean.contents;
    // More than 1000 lines keeps the comparisons from passing on a nearly empty database.
    ASSERT_GT(expected.size(), 1000);

    // Kill moments for every trial, drawn from the seed over the length of a clean run.
    test::KillMoments moments(seed, kTrials, clean.milliseconds);
    // Atomic because the trials run on several workers at once.
    std::atomic<int> inside = 0;
    std::atomic<int> withoutDatabase = 0;
    const QStringList failures = test::runTrials(kTrials, kWorkers, [&](int trial, int worker) {
        // Odd trials kill zidudaruvi with its whole process group; even trials kill zidudaruvi
        // alone.
        const bool wholeGroup = trial % 2 == 1;
        const int delay = moments.at(trial);
        const QString when = QString("%1 killed %2 ms into its work: ")
                                 .arg(wholeGroup ? "zidudaruvi and upgrado" : "zidudaruvi")
                                 .arg(delay);
        if (!removeInstallation(worker)) {
            return when + "the installation could not be removed";
        }
        const test::Killed killed =
            test::runAndKill(zidudaruvi, {"--prepare", folder(worker)}, environment(worker),
                             work(worker), delay, wholeGroup);
        if (!killed.began) {
            return when + "the installation's folder was not made: " + killed.output;
        }
        // Each kill updates the moments with what it found, including whether it landed inside the
        // preparation.
        moments.learn(killed);
        inside += killed.inside ? 1 : 0;
        if (!wholeGroup) {
            // upgrado ends with the preparation that started it.
            QElapsedTimer waited;
            waited.start();
            // Polls every 20 ms for up to 5000 ms, then checks once more.
            while (upgradoStillRuns(worker) && waited.elapsed() < 5000) {
                QThread::msleep(20);
            }
            if (upgradoStillRuns(worker)) {
                return when + "upgrado runs on after the preparation was killed";
            }
        }
        // A database that is there after the kill is a complete one.
        QStringList installed{"0QZN", "RPT", "TMP", "kvr.db"};
        // A kvr.db present after the kill must already be complete, equal line for line to a clean
        // one.
        if (QFile::exists(database(worker))) {
            const QStringList left = test::databaseContents(database(worker));
            if (left != expected) {
                return when + "the database left differs from a clean one:\n" +
                       test::firstDifferences(expected, left);
            }
        } else {
            ++withoutDatabase;
        }
        // Whatever the kill left, the next preparation must finish with exit code 0.
        const test::Finished rerun = prepare(worker);
        if (rerun.exitCode != 0) {
            return when + "the next preparation failed: " + rerun.output;
        }
        const QStringList names = entries(worker);
        if (names != installed) {
            return when + "the installation holds " + names.join(", ");
        }
        const QString ini = windir(worker) + "NOVRA.INI";
        if (ini::readProfileString(ini, "Options", "DBName") != "kvr.db" ||
            ini::readProfileString(ini, "Options", "SysPath") != folder(worker)) {
            return when + "NOVRA.INI does not name the installation's database";
        }
        const QStringList actual = test::databaseContents(database(worker));
        if (actual != expected) {
            return when + "the database differs from a clean one:\n" +
                   test::firstDifferences(expected, actual);
        }
        return QString();
    });
    EXPECT_TRUE(failures.isEmpty()) << "seed " << seed << '\n' << failures.join('\n');
    std::cout << inside << " of " << kTrials << " kills landed inside the preparation, "
              << withoutDatabase << " before the database took its name (a clean one took "
              << clean.milliseconds << " ms, the last one measured " << moments.duration() << " ms)"
              << std::endl;
    // The count of kills that landed inside the preparation is checked against the number of
    // trials.
    const QString tooFew = test::tooFewInside(inside, kTrials);
    EXPECT_TRUE(tooFew.isEmpty()) << tooFew.toStdString();
}

} // namespace
