// mendero run as the host runs it and killed with SIGKILL at random moments
// of its writing, on a file system without unnamed files (its temporaries
// then bear their names for as long as they are written: file_calls_refused.h
// stands in for it), counted from the moment its first temporary appears in
// RPT: a kill leaves every SPOOL row with its report and every file of the
// summary whole, and the next run leaves no temporary of the killed one
// behind, in RPT or in TMP.
#include "child_process.h"
#include "file_calls_refused.h"
#include "mendero_installation.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>

namespace kvr::test {
namespace {

constexpr int kTrials = 20;
constexpr int kWorkers = 1;

QStringList leftoversIn(const QString& folder) {
    return QDir(folder).entryList({"*.kvrtmp", "*.kvrprev"}, QDir::AllEntries | QDir::Hidden);
}

// The registered reports of RPT whose SPOOL row is missing, and the rows
// whose report is missing: "" when each row has its report (a report alone
// is what a kill between its placing and its commit leaves).
QString rowsWithoutReports(MenderoInstallation& installation) {
    QStringList missing;
    db::Query rows = installation.database.db().query("SELECT trim(Archivo) FROM SPOOL ORDER BY 1");
    while (rows.next()) {
        if (!QFileInfo::exists(installation.folder() + "RPT/" + rows.text(0))) {
            missing << rows.text(0);
        }
    }
    return missing.isEmpty() ? QString() : "rows without their report: " + missing.join(", ");
}

struct KilledInstallation {
    MenderoInstallation installation;
    StoredCase stored = storeCase(installation, "working_cash");
    QTemporaryDir temp;

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KVR_WINDIR", installation.folder());
        environment.insert("KVR_MESSAGES", temp.path() + "/messages.txt");
        environment.insert("TMPDIR", temp.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        preloadFileCallsRefused(environment);
        environment.insert(QString::fromLatin1(kNoUnnamedFiles), "1");
        return environment;
    }
    // From the first file the run writes in RPT to the program's end: a
    // temporary, or a file that already took its name, since a loaded machine
    // may look only once the first temporary is gone. RPT holds nothing before.
    Work writing() const {
        const QString rpt = installation.folder() + "RPT";
        return {[rpt](qint64, const QByteArray&) {
                    return !QDir(rpt).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                              QDir::NoDotAndDotDot);
                },
                {}};
    }
    QString mendero() const { return programFolder() + "/mendero"; }
};

TEST(MenderoKilled, AKilledRunLeavesNoReportWithoutItsRowAndTheNextRunNoTemporary) {
    const std::uint32_t seed = testSeed();
    std::cout << "seed " << seed << " (KVR_TEST_SEED=" << seed << " replays this run)" << std::endl;
    RecordProperty("seed", std::to_string(seed));

    const CleanRuns clean = measureCleanRuns([] {
        KilledInstallation fresh;
        const Finished run = runToEnd(fresh.mendero(), {fresh.stored.argument}, fresh.environment(),
                                      fresh.writing());
        QStringList contents{QString::number(fresh.installation.spoolRows())};
        contents << leftoversIn(fresh.installation.folder() + "RPT");
        return std::pair{run, contents};
    });
    ASSERT_TRUE(clean.failure.isEmpty()) << clean.failure.toStdString();
    ASSERT_EQ(clean.contents, QStringList{"1"}) << "a clean run leaves its row and no temporary";

    KillMoments moments(seed, kTrials, clean.milliseconds);
    std::atomic<int> inside = 0;
    std::atomic<int> leftBehind = 0;
    const QStringList failures = runTrials(kTrials, kWorkers, [&](int trial, int) {
        const int delay = moments.at(trial);
        const QString when = QString("killed %1 ms into the writing: ").arg(delay);
        KilledInstallation k;
        const Killed killed = runAndKill(k.mendero(), {k.stored.argument}, k.environment(),
                                         k.writing(), delay, false);
        if (!killed.began) {
            return when + "the writing did not begin: " + killed.output;
        }
        moments.learn(killed);
        inside += killed.inside ? 1 : 0;
        const QString rpt = k.installation.folder() + "RPT";
        const QString tmp = k.installation.folder() + "tmp";
        leftBehind += static_cast<int>(leftoversIn(rpt).size() + leftoversIn(tmp).size());
        if (const QString missing = rowsWithoutReports(k.installation); !missing.isEmpty()) {
            return when + missing;
        }
        const Finished next = runToEnd(k.mendero(), {k.stored.argument}, k.environment());
        if (next.exitCode != 0) {
            return when + "the next run failed: " + next.output;
        }
        if (const QStringList left = leftoversIn(rpt) + leftoversIn(tmp); !left.isEmpty()) {
            return when + "left after the next run: " + left.join(", ");
        }
        if (const QString missing = rowsWithoutReports(k.installation); !missing.isEmpty()) {
            return when + "after the next run, " + missing;
        }
        const QString base = k.stored.base();
        if (fileBytes(tmp + "/" + base + ".TXT") != fileBytes(rpt + "/" + base + ".txt")) {
            return when + "the copy in TMP is not the plain rendering";
        }
        return QString();
    });
    EXPECT_TRUE(failures.isEmpty()) << "seed " << seed << '\n' << failures.join('\n').toStdString();
    std::cout << inside << " of " << kTrials << " kills landed inside the writing, leaving "
              << leftBehind << " temporaries for the next run to remove (a clean writing took "
              << clean.milliseconds << " ms)" << std::endl;
    EXPECT_GT(leftBehind, 0) << "no kill left a temporary: the test proved nothing";
    const QString tooFew = tooFewInside(inside, kTrials);
    EXPECT_TRUE(tooFew.isEmpty()) << tooFew.toStdString();
}

} // namespace
} // namespace kvr::test
