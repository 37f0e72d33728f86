// Rows stored several to a statement: every row lands, in the order added,
// with the same values a row-by-row writer stores; a refusal raises and the
// rows of earlier statements stay written.
#include "db_row_batch.h"
#include "error_number.h"
#include "temp_database.h"

#include <gtest/gtest.h>

using namespace kvr;
using namespace kvr::db;
using kvr::test::errorNumberOf;

namespace {

class RowBatches : public testing::Test {
protected:
    test::TempDatabase fixture;
    Database& db = fixture.db();

    void SetUp() override {
        db.execute("CREATE TABLE T (n INTEGER NOT NULL, texto TEXT, importe DOUBLE)");
    }

    Row numbered(const std::shared_ptr<const TableLayout>& layout, int n) {
        Row row(layout);
        row.set("n", n);
        row.set("texto", QStringLiteral("fila %1").arg(n));
        row.set("importe", n * 1.5);
        return row;
    }

    QStringList stored() {
        QStringList rows;
        Query q = db.query("SELECT rowid, n, texto, importe FROM T ORDER BY rowid");
        while (q.next()) {
            rows << QStringLiteral("%1|%2|%3|%4").arg(q.text(0), q.text(1), q.text(2), q.text(3));
        }
        return rows;
    }
};

TEST_F(RowBatches, EveryRowLandsInTheOrderAdded) {
    // Row counts around the statement sizes: none, one, a full statement and
    // a rest of every size.
    for (const int count : {0, 1, 15, 16, 17, 31, 50}) {
        db.execute("DELETE FROM T");
        const auto layout = TableLayout::of(db, "T");
        RowBatch batch(db, layout);
        QStringList expected;
        for (int n = 1; n <= count; ++n) {
            batch.add(numbered(layout, n));
            expected << QStringLiteral("%1|%1|fila %1|%2").arg(n).arg(QString::number(n * 1.5));
        }
        batch.flush();
        EXPECT_EQ(stored(), expected) << count;
    }
}

TEST_F(RowBatches, ARefusalRaisesAndEarlierStatementsStay) {
    const auto layout = TableLayout::of(db, "T");
    RowBatch batch(db, layout);
    for (int n = 1; n <= 16; ++n) {
        batch.add(numbered(layout, n));
    }
    batch.add(numbered(layout, 17));
    batch.add(Row(layout)); // n is Null: refused
    EXPECT_EQ(errorNumberOf([&] { batch.flush(); }), err::NullInKey);
    // The last statement held rows 17 and the refused one: neither stays.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 16);
}

} // namespace
