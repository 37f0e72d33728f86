#include "child_process.h"
#include "database_contents.h"
#include "db_database.h"
#include "host_tables.h"
#include "ini_file.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>

using namespace kvr;

namespace {

constexpr int kTrials = 30;
constexpr int kWorkers = 3; // installations killed and run again side by side

// upgrado run as a program on installations as the host leaves them, killed
// with SIGKILL at random moments of its work, counted from the moment it
// holds its database open.
class InterruptedUpgrade : public testing::Test {
protected:
    QTemporaryDir dir;
    QString base = dir.path() + "/base.db";
    QString upgrado = test::programFolder() + "/upgrado";

    void SetUp() override {
        auto db = db::Database::create(base);
        createHostTables(*db);
        db->execute("INSERT INTO PARAM VALUES ('030', '15', 'LIMA', '000')");
        db->scalar("PRAGMA journal_mode=DELETE");
    }

    QString folder(int worker) { return dir.path() + QString("/inst%1/").arg(worker); }
    QString database(int worker) { return folder(worker) + "kvr.db"; }

    // An installation of its own for a worker: NOVRA.INI and tmp/envQZN.txt.
    QProcessEnvironment installation(int worker) {
        const QString windir = dir.path() + QString("/win%1/").arg(worker);
        QDir().mkpath(folder(worker) + "tmp");
        ini::writeProfileString(windir + "NOVRA.INI", "Options", "SysPath", folder(worker));
        ini::writeProfileString(windir + "NOVRA.INI", "Options", "DBName", "kvr.db");
        QStringList definitions;
        for (const char* table : {"CAB", "DET", "ACTA", "FMBWCASEF", "FMBWSOCIOS", "FQZNDONAC"}) {
            definitions << QString("0QZN|%1|H%1||1|1|1|1|1|1|1|1|0|").arg(table);
        }
        writeTextLines(folder(worker) + "tmp/envQZN.txt", definitions);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KVR_WINDIR", windir);
        environment.insert("KVR_MESSAGES", dir.path() + QString("/messages%1.txt").arg(worker));
        return environment;
    }

    // From the moment upgrado holds the installation's database open to its end.
    test::Work work(int worker) { return test::workOnOpenFile(database(worker)); }

    // The installation's database back to what the host left.
    bool fresh(int worker) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            QFile::remove(database(worker) + suffix);
        }
        return QFile::copy(base, database(worker));
    }
};

TEST_F(InterruptedUpgrade, ARunKilledAtAnyMomentIsCompletedByTheNextRun) {
    const std::uint32_t seed = test::testSeed();
    std::cout << "seed " << seed << " (KVR_TEST_SEED=" << seed << " replays this run)" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::vector<QProcessEnvironment> environments;
    for (int worker = 0; worker < kWorkers; ++worker) {
        environments.push_back(installation(worker));
    }

    // Two clean runs: the shorter measures the work; both give the same database.
    const test::CleanRuns clean = test::measureCleanRuns([&] {
        const bool copied = fresh(0);
        const test::Finished run = copied
                                       ? test::runToEnd(upgrado, {}, environments[0], work(0))
                                       : test::Finished{-1, 0, "the database could not be copied"};
        return std::pair{run, test::databaseContents(database(0))};
    });
    ASSERT_TRUE(clean.failure.isEmpty()) << clean.failure;
    const QStringList& expected = clean.contents;
    ASSERT_GT(expected.size(), 1000);

    test::KillMoments moments(seed, kTrials, clean.milliseconds);
    std::atomic<int> inside = 0;
    const QStringList failures = test::runTrials(kTrials, kWorkers, [&](int trial, int worker) {
        const int delay = moments.at(trial);
        const QString when = QString("killed %1 ms into its work: ").arg(delay);
        if (!fresh(worker)) {
            return when + "the database could not be copied";
        }
        const test::Killed killed =
            test::runAndKill(upgrado, {}, environments[worker], work(worker), delay, false);
        if (!killed.began) {
            return when + "upgrado did not open its database: " + killed.output;
        }
        moments.learn(killed);
        inside += killed.inside ? 1 : 0;
        const test::Finished rerun = test::runToEnd(upgrado, {}, environments[worker]);
        if (rerun.exitCode != 0) {
            return when + "the next run failed: " + rerun.output;
        }
        const QStringList actual = test::databaseContents(database(worker));
        if (actual != expected) {
            return when + "the database differs from a clean run's:\n" +
                   test::firstDifferences(expected, actual);
        }
        return QString();
    });
    EXPECT_TRUE(failures.isEmpty()) << "seed " << seed << '\n' << failures.join('\n');
    std::cout << inside << " of " << kTrials
              << " kills landed inside upgrado's work (a clean run's took " << clean.milliseconds
              << " ms, the last one measured " << moments.duration() << " ms)" << std::endl;
    const QString tooFew = test::tooFewInside(inside, kTrials);
    EXPECT_TRUE(tooFew.isEmpty()) << tooFew.toStdString();
}

} // namespace
