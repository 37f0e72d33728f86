// The rows of a table under a condition, taken before a command and put back
// once the user refused it: every row under the condition is again what it
// was, in its place among the table's rows; the rows outside the condition
// are left alone, and a row left as it was is not written.
#include "query_rows.h"
#include "taken_rows.h"
#include "temp_database.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::queryRows;

namespace {

class TakenRows : public testing::Test {
protected:
    void SetUp() override {
        db.execute("CREATE TABLE detail (lot TEXT, item TEXT, amount TEXT, "
                   "PRIMARY KEY (lot, item))");
        db.execute("CREATE TABLE written (what TEXT)");
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            const QString row = QString::fromLatin1(event) == u"DELETE" ? "old" : "new";
            db.execute(
                QStringLiteral("CREATE TRIGGER log_%1 AFTER %1 ON detail BEGIN INSERT INTO "
                               "written VALUES ('%2 ' || %3.lot || %3.item); END")
                    .arg(QString::fromLatin1(event), QString::fromLatin1(event).toLower(), row));
        }
    }

    // A1, B1, A2 and B2 in this order.
    void storeRows() {
        db.execute("DELETE FROM detail");
        db.execute("INSERT INTO detail (rowid, lot, item, amount) VALUES (1, 'A', '1', '100'), "
                   "(2, 'B', '1', '200'), (3, 'A', '2', '300'), (4, 'B', '2', '400')");
        db.execute("DELETE FROM written");
    }
    db::TakenRows takeLotA() {
        return db::TakenRows::take(db, "detail", " WHERE lot = ?", {QStringLiteral("A")});
    }
    QStringList rowsInOrder() {
        return queryRows(db, "SELECT lot, item, amount FROM detail ORDER BY rowid");
    }
    QStringList written() { return queryRows(db, "SELECT what FROM written ORDER BY rowid"); }

    test::TempDatabase fixture{test::TempDatabase::Tables::None};
    db::Database& db = fixture.db();
};

TEST_F(TakenRows, EveryRowUnderTheConditionComesBackInItsPlace) {
    struct Case {
        const char* name;
        QStringList changes;
        QStringList written; // by the put back
    };
    const std::vector<Case> cases{
        {"nothing changed", {}, {}},
        {"a row changed",
         {"UPDATE detail SET amount = '999' WHERE lot = 'A' AND item = '1'"},
         {"update A1"}},
        {"a row deleted", {"DELETE FROM detail WHERE lot = 'A' AND item = '1'"}, {"insert A1"}},
        {"a row added", {"INSERT INTO detail VALUES ('A', '3', '500')"}, {"delete A3"}},
        {"a row deleted and written again",
         {"DELETE FROM detail WHERE lot = 'A' AND item = '1'",
          "INSERT INTO detail VALUES ('A', '1', '999')"},
         {"delete A1", "insert A1"}},
        {"every row deleted", {"DELETE FROM detail WHERE lot = 'A'"}, {"insert A1", "insert A2"}},
    };
    const QStringList stored{"A|1|100", "B|1|200", "A|2|300", "B|2|400"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeRows();
        const db::TakenRows taken = takeLotA();
        for (const QString& change : c.changes) {
            db.execute(change);
        }
        db.execute("UPDATE detail SET amount = '222' WHERE lot = 'B' AND item = '1'");
        db.execute("DELETE FROM written");
        taken.putBack(db);
        QStringList expected = stored;
        expected[1] = "B|1|222"; // outside the condition: as the command left it
        EXPECT_EQ(rowsInOrder(), expected);
        EXPECT_EQ(written(), c.written);
    }
}

// A row deleted whose place another row has taken since comes back at the end.
TEST_F(TakenRows, ARowWhosePlaceWasTakenComesBackLast) {
    storeRows();
    db.execute("DELETE FROM detail WHERE lot = 'B' AND item = '2'");
    const db::TakenRows taken = takeLotA();
    db.execute("DELETE FROM detail WHERE lot = 'A' AND item = '2'");
    db.execute("INSERT INTO detail VALUES ('B', '3', '600')"); // takes the last place again
    taken.putBack(db);
    EXPECT_EQ(rowsInOrder(), (QStringList{"A|1|100", "B|1|200", "B|3|600", "A|2|300"}));
}

// Rows kept elsewhere, by rowid and column as the table stored them, put
// back: the rows under the condition become exactly those, a Null kept as
// Null and a column the kept row lacks as Null.
TEST_F(TakenRows, RowsKeptElsewhereComeBackAsTheyWereStored) {
    storeRows();
    const db::TakenRows kept =
        db::TakenRows::of(db, "detail", " WHERE lot = ?", {QStringLiteral("A")},
                          {{3, {{"lot", "A"}, {"item", "2"}, {"amount", QVariant()}}},
                           {1, {{"lot", "A"}, {"item", "1"}}},
                           {7, {{"lot", "A"}, {"item", "5"}, {"amount", "700"}}}});
    kept.putBack(db);
    EXPECT_EQ(queryRows(db, "SELECT rowid, lot, item, coalesce(amount, '<null>') FROM detail "
                            "ORDER BY rowid"),
              (QStringList{"1|A|1|<null>", "2|B|1|200", "3|A|2|<null>", "4|B|2|400", "7|A|5|700"}));
}

TEST_F(TakenRows, TheRowsOfATableUnderAConditionAreKnownAgain) {
    const db::TakenRows taken = takeLotA();
    EXPECT_TRUE(taken.sameRows("DETAIL", " WHERE lot = ?", {QStringLiteral("A")}));
    EXPECT_FALSE(taken.sameRows("detail", " WHERE lot = ?", {QStringLiteral("B")}));
    EXPECT_FALSE(taken.sameRows("detail", " WHERE item = ?", {QStringLiteral("A")}));
    EXPECT_FALSE(taken.sameRows("written", " WHERE lot = ?", {QStringLiteral("A")}));
}

} // namespace
