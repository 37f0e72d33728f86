// A watch over some tables runs its step before every statement that writes
// one of them, whatever form the statement takes, in the statement's
// transaction and before any row changes; writes to other tables, the
// step's own writes and writes while the watch is paused run unseen. A
// snapshot of the database in memory reads what the connection reads, and
// what is written into it never reaches the file.
#include "db_write_watch.h"
#include "query_rows.h"
#include "temp_database.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::queryRows;

namespace {

class WriteWatch : public testing::Test {
protected:
    void SetUp() override {
        db.executeScript("CREATE TABLE watched (k TEXT PRIMARY KEY, v TEXT);"
                         "CREATE TABLE other (k TEXT, v TEXT);"
                         "CREATE TABLE seen (what TEXT);"
                         "INSERT INTO watched VALUES ('a', '1'), ('b', '2');");
    }

    // The step: notes how many rows of `watched` stood when it ran.
    db::WriteWatch watch() {
        return db::WriteWatch(db, {QStringLiteral("WATCHED")}, [this] {
            ++steps;
            db.execute("INSERT INTO seen SELECT count(*) || ' ' || group_concat(v, '') FROM "
                       "watched");
        });
    }

    test::TempDatabase fixture{test::TempDatabase::Tables::None};
    db::Database& db = fixture.db();
    int steps = 0;
};

TEST_F(WriteWatch, EveryStatementThatWritesAWatchedTableRunsTheStepFirst) {
    struct Case {
        const char* statement;
        bool watched;
    };
    const Case cases[] = {
        {"INSERT INTO watched VALUES ('c', '3')", true},
        {"UPDATE watched SET v = '9' WHERE k = 'a'", true},
        {"DELETE FROM watched WHERE k = 'b'", true},
        {"INSERT INTO watched SELECT k || 'x', v FROM other", true},
        {"REPLACE INTO watched VALUES ('a', '5')", true},
        {"INSERT INTO other VALUES ('a', '1')", false},
        {"UPDATE other SET v = v", false},
        {"SELECT * FROM watched", false},
    };
    const db::WriteWatch watching = watch();
    for (const Case& c : cases) {
        steps = 0;
        db.execute("DELETE FROM seen");
        const QStringList before = queryRows(db, "SELECT v FROM watched ORDER BY k");
        db.execute(QString::fromLatin1(c.statement));
        EXPECT_EQ(steps, c.watched ? 1 : 0) << c.statement;
        if (c.watched) {
            // The step saw the rows as they were before the statement.
            EXPECT_EQ(queryRows(db, "SELECT what FROM seen"),
                      QStringList{QString::number(before.size()) + u' ' + before.join(QString())})
                << c.statement;
        }
    }
    // A script's statements, each watched on its own.
    steps = 0;
    db.executeScript("UPDATE watched SET v = '7'; INSERT INTO other VALUES ('z', 'z'); "
                     "DELETE FROM watched WHERE k = 'c';");
    EXPECT_EQ(steps, 2);
    // A second watch (two forms open on one connection) runs its own step too.
    int otherSteps = 0;
    {
        const db::WriteWatch second(db, {QStringLiteral("other")}, [&] { ++otherSteps; });
        steps = 0;
        db.execute("INSERT INTO other VALUES ('y', 'y')");
        db.execute("UPDATE watched SET v = '6'");
        EXPECT_EQ(otherSteps, 1);
        EXPECT_EQ(steps, 1);
    }
    db.execute("INSERT INTO other VALUES ('x', 'x')");
    EXPECT_EQ(otherSteps, 1) << "a watch ends with its object";
}

TEST_F(WriteWatch, TheStepIsPartOfTheStatementsTransaction) {
    const db::WriteWatch watching = watch();
    {
        db::Transaction transaction(db);
        db.execute("UPDATE watched SET v = '8'");
        // Not committed: the step's row goes with the write.
    }
    EXPECT_EQ(queryRows(db, "SELECT what FROM seen"), QStringList());
    EXPECT_EQ(queryRows(db, "SELECT v FROM watched ORDER BY k"), (QStringList{"1", "2"}));
    // In autocommit, the step and the write land together.
    db.execute("UPDATE watched SET v = '8'");
    EXPECT_EQ(queryRows(db, "SELECT what FROM seen"), QStringList{"2 12"});
}

TEST_F(WriteWatch, AFailingStepStopsTheWriteAndAPausedWatchRunsNothing) {
    db::WriteWatch failing(db, {QStringLiteral("watched")}, [] { throw Error(err::DiskFull); });
    EXPECT_THROW(db.execute("UPDATE watched SET v = '8'"), Error);
    EXPECT_EQ(queryRows(db, "SELECT v FROM watched ORDER BY k"), (QStringList{"1", "2"}));
    {
        const db::WriteWatch::Paused paused(&failing);
        EXPECT_NO_THROW(db.execute("UPDATE watched SET v = '8'"));
    }
    EXPECT_THROW(db.execute("DELETE FROM watched"), Error);
    EXPECT_EQ(queryRows(db, "SELECT v FROM watched ORDER BY k"), (QStringList{"8", "8"}));
}

TEST_F(WriteWatch, ASnapshotReadsWhatTheConnectionReadsAndKeepsItsWritesToItself) {
    db::Transaction transaction(db);
    db.execute("UPDATE watched SET v = 'uncommitted'");
    const std::unique_ptr<db::Database> copy = db.snapshot();
    EXPECT_EQ(queryRows(*copy, "SELECT v FROM watched ORDER BY k"),
              (QStringList{"uncommitted", "uncommitted"}));
    transaction.commit();

    copy->execute("DELETE FROM watched");
    {
        db::Transaction inCopy(*copy);
        copy->execute("INSERT INTO other VALUES ('x', 'y')");
        inCopy.commit();
    }
    EXPECT_EQ(queryRows(*copy, "SELECT count(*) FROM watched"), QStringList{"0"});
    EXPECT_EQ(queryRows(db, "SELECT count(*) FROM watched"), QStringList{"2"});
    const auto reopened = db::Database::open(fixture.path());
    EXPECT_EQ(queryRows(*reopened, "SELECT count(*) FROM other"), QStringList{"0"});
    EXPECT_EQ(copy->path(), fixture.path());
}

} // namespace
