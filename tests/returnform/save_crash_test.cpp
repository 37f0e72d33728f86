// The save of a maximal return run as a program and killed with SIGKILL at
// random moments of the save, counted from the moment the program says its
// transaction begins: the database stays sound and every table of the return
// holds either the return as it was or the return as saved, never a mix of
// both.
#include "child_process.h"
#include "db_database.h"
#include "maximal_return.h"
#include "upgraded_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace kvr::test {
namespace {

constexpr int kTrials = 30;
constexpr int kWorkers = 1; // one save at a time, as fast as the clean runs were measured
const QString kRuc = QStringLiteral("20100070970");

using Snapshot = std::map<QString, QStringList>; // table -> its rows of the return, sorted

Snapshot snapshotOf(db::Database& db) {
    Snapshot snapshot;
    for (const QString& table : maximalReturnTables()) {
        snapshot[table] = returnRowsOf(db, table, kRuc);
    }
    return snapshot;
}

QStringList flattened(const Snapshot& snapshot) {
    QStringList lines;
    for (const auto& [table, rows] : snapshot) {
        for (const QString& row : rows) {
            lines << table + u'\t' + row;
        }
    }
    return lines;
}

class SaveCrash : public testing::Test {
protected:
    QTemporaryDir dir;
    QString base = dir.path() + "/base.db";
    QString child = programFolder() + "/save_child";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    Snapshot before;

    void SetUp() override {
        UpgradedDatabase prepared;
        fillMaximalReturn(prepared.db(), kRuc);
        prepared.db().execute(
            "INSERT OR REPLACE INTO ERROR VALUES ('0151', 'La declaración fue grabada.')");
        before = snapshotOf(prepared.db());
        db::Query checkpoint = prepared.db().query("PRAGMA wal_checkpoint(TRUNCATE)");
        checkpoint.next();
        ASSERT_TRUE(QFile::copy(prepared.path(), base));
    }

    QString database(int worker) { return dir.path() + QString("/trial%1.db").arg(worker); }

    // The worker's database back to the stored return before any save.
    bool fresh(int worker) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            QFile::remove(database(worker) + suffix);
        }
        return QFile::copy(base, database(worker));
    }

    // From the save's transaction beginning to the save's end.
    const Work save = announcedWork("save began", "save ended");

    Finished saveToEnd(int worker) {
        return runToEnd(child, {database(worker), kRuc}, environment, save);
    }
};

TEST_F(SaveCrash, ASaveKilledAtAnyMomentLeavesTheOldReturnOrTheNewOneWhole) {
    const std::uint32_t seed = testSeed();
    std::cout << "seed " << seed << " (KVR_TEST_SEED=" << seed << " replays this run)" << std::endl;
    RecordProperty("seed", std::to_string(seed));

    // Two clean saves: the shorter measures a save; both leave the same return.
    QString cleanOutput;
    const CleanRuns clean = measureCleanRuns([&] {
        const Finished run =
            fresh(0) ? saveToEnd(0) : Finished{-1, 0, "the database could not be copied"};
        cleanOutput = run.output;
        const auto db = db::Database::open(database(0));
        return std::pair{run, flattened(snapshotOf(*db))};
    });
    ASSERT_TRUE(clean.failure.isEmpty()) << clean.failure;
    Snapshot after;
    {
        const auto db = db::Database::open(database(0));
        after = snapshotOf(*db);
    }
    int changedTables = 0;
    for (const auto& [table, rows] : before) {
        changedTables += rows != after[table] ? 1 : 0;
    }
    // The save rewrites the return: a kill can only be told apart where it does.
    ASSERT_GT(changedTables, 0);
    ASSERT_GT(before.at("DET").size(), 200u);

    KillMoments moments(seed, kTrials, clean.milliseconds);
    std::atomic<int> inside = 0;
    std::atomic<int> oldOnes = 0;
    std::atomic<int> newOnes = 0;
    const QStringList failures = runTrials(kTrials, kWorkers, [&](int trial, int worker) {
        const int delay = moments.at(trial);
        const QString when = QString("killed %1 ms into the save: ").arg(delay);
        if (!fresh(worker)) {
            return when + "the database could not be copied";
        }
        const Killed killed =
            runAndKill(child, {database(worker), kRuc}, environment, save, delay, false);
        if (!killed.began) {
            return when + "the save did not begin: " + killed.output;
        }
        moments.learn(killed);
        inside += killed.inside ? 1 : 0;
        const auto db = db::Database::open(database(worker));
        const QString integrity = db->scalar("PRAGMA integrity_check").toString();
        if (integrity != u"ok") {
            return when + "the integrity check says: " + integrity;
        }
        const Snapshot found = snapshotOf(*db);
        QStringList mixed;
        bool allOld = true;
        bool allNew = true;
        for (const auto& [table, rows] : found) {
            const bool isOld = rows == before.at(table);
            const bool isNew = rows == after.at(table);
            if (!isOld && !isNew) {
                mixed << QString("%1 (%2 rows, %3 before, %4 after)")
                             .arg(table)
                             .arg(rows.size())
                             .arg(before.at(table).size())
                             .arg(after.at(table).size());
            }
            allOld = allOld && isOld;
            allNew = allNew && isNew;
        }
        if (!mixed.isEmpty()) {
            return when + "tables neither old nor new: " + mixed.join(", ");
        }
        if (!allOld && !allNew) {
            return when + "some tables hold the old return and others the new one";
        }
        if (!killed.inside && !allNew) {
            return when + "the save had ended before the kill, yet the old return is left";
        }
        ++(allOld ? oldOnes : newOnes);
        return QString();
    });
    EXPECT_TRUE(failures.isEmpty()) << "seed " << seed << '\n' << failures.join('\n');
    std::cout << inside << " of " << kTrials << " kills landed inside the save (" << oldOnes
              << " left the old return, " << newOnes << " the new one; a clean save took "
              << clean.milliseconds << " ms, the last one measured " << moments.duration()
              << " ms, " << changedTables << " of " << before.size() << " tables change)"
              << std::endl;
    std::cout << "the last clean run: " << cleanOutput.toStdString() << std::flush;
    const QString tooFew = tooFewInside(inside, kTrials);
    EXPECT_TRUE(tooFew.isEmpty()) << tooFew.toStdString();
}

} // namespace
} // namespace kvr::test
