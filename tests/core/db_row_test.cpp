/*
 * Checks row buffers, row writers, transactions, table layouts and the date and name helpers
 * against a temporary database that each fixture test gets fresh. A RowWriter names a table, hands
 * out Rows shaped by that table's layout, and inserts or updates them; values are converted to
 * each column's declared type when set, so bad values raise before any statement runs. No test
 * here creates SPOOL or CLAVES, so both must already exist in the temporary database.
 */
#include "db_row.h"
#include "db_schema.h"
#include "error_number.h"
#include "query_rows.h"
#include "temp_database.h"

#include <gtest/gtest.h>

using namespace kvr;
using namespace kvr::db;
using kvr::test::errorNumberOf;
using kvr::test::queryRows;

namespace {

class RowBuffer : public testing::Test {
protected:
    test::TempDatabase fixture;
    // Members are initialised in declaration order, so fixture must stay above db or this
    // reference would bind to an unbuilt object.
    Database& db = fixture.db();
};

TEST_F(RowBuffer, ValuesTakeTheDeclaredTypeOfTheirColumn) {
    RowWriter spool(db, "SPOOL");
    Row row = spool.newRow();
    // SPOOL has seven columns, matching the seven values inserted in
    // RowsLoadFromQueriesAndUpdateByKey.
    ASSERT_EQ(row.size(), 7);
    row.set("codrep", "RPJ023");
    row.set("Secuencia", 1); // a number into a text column
    row.set("Archivo", "00000001.PRN");
    row.set("Fecha", "31/12/2006"); // day first, whatever the locale
    row.set("TIP_DOC_D", "6");
    EXPECT_EQ(row.value("Secuencia"), QVariant("1"));
    // Column names are matched without regard to case, so "fecha" finds Fecha.
    EXPECT_EQ(row.value("fecha").toDate(), QDate(2006, 12, 31));
    EXPECT_EQ(row.value("tip_doc_d").toLongLong(), 6);
    EXPECT_TRUE(row.value("Usuario").isNull());

    // The eight-digit year-month-day form is accepted as well as the day-first one.
    row.set("Fecha", "20061130");
    EXPECT_EQ(row.value("Fecha").toDate(), QDate(2006, 11, 30));
    row.set("Fecha", QDateTime(QDate(2006, 12, 1), QTime(9, 30, 5)));
    spool.insert(row);
    // A date-time is stored as ISO text with seconds.
    EXPECT_EQ(db.scalar("SELECT Fecha FROM SPOOL").toString(), "2006-12-01 09:30:05");

    // These failed sets raise after the insert above, so the stored row is not touched.
    EXPECT_EQ(errorNumberOf([&] { row.set("Fecha", "31/02/2006"); }), err::ConversionFailed);
    EXPECT_EQ(errorNumberOf([&] { row.set("TIP_DOC_D", "seis"); }), err::ConversionFailed);
    EXPECT_EQ(errorNumberOf([&] { row.set("falta", 1); }), err::ItemNotFound);
}

TEST_F(RowBuffer, RowsLoadFromQueriesAndUpdateByKey) {
    db.execute("INSERT INTO SPOOL VALUES ('RPJ024','000001','00000007.PRN','2006-12-31',"
               "'ana',6,'20100070970')");
    RowWriter spool(db, "SPOOL");
    Row row = spool.newRow();
    Query q = db.query("SELECT Archivo, fecha, usuario FROM SPOOL");
    ASSERT_TRUE(q.next());
    // Only the three queried columns are copied; CodRep keeps the Null a new row starts with.
    row.load(q);
    EXPECT_EQ(row.value("Archivo").toString(), "00000007.PRN");
    EXPECT_EQ(row.value("Fecha").toDate(), QDate(2006, 12, 31));
    EXPECT_TRUE(row.value("CodRep").isNull()); // not in the query

    row.set("Usuario", "luis");
    row.set("CodRep", "RPJ024");
    // Archivo is the key for the update; the call returns the count of changed rows, here 1.
    EXPECT_EQ(spool.update(row, {"Archivo"}), 1);
    EXPECT_EQ(db.scalar("SELECT Usuario FROM SPOOL").toString(), "luis");
    // The open query still reports the value it fetched before the update.
    EXPECT_EQ(q.text("usuario"), "ana");
    EXPECT_EQ(errorNumberOf([&] { q.value("nada"); }), err::ItemNotFound);
}

TEST_F(RowBuffer, TransactionsLandWholeOrNotAtAll) {
    {
        // The inner transaction ends without commit and rolls back only 'luis'; the outer commit
        // keeps 'ana', so one row remains.
        Transaction outer(db);
        db.execute("INSERT INTO CLAVES VALUES ('ana','0')");
        {
            Transaction inner(db);
            db.execute("INSERT INTO CLAVES VALUES ('luis','1')");
        } // inner rolled back
        outer.commit();
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLAVES").toInt(), 1);
    EXPECT_EQ(errorNumberOf([&] {
                  Transaction t(db, Transaction::Kind::Immediate);
                  db.execute("INSERT INTO CLAVES VALUES ('eva','1')");
                  // 'ANA' clashes with 'ana', so the key compares without case; the exception
                  // skips commit and the transaction's destructor rolls back 'eva' as well,
                  // leaving no transaction open.
                  db.execute("INSERT INTO CLAVES VALUES ('ANA','1')"); // duplicate
                  t.commit();
              }),
              err::DuplicateKey);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLAVES").toInt(), 1);
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(RowBuffer, LayoutsFollowTheTableAsItChanges) {
    db.executeScript("CREATE TABLE CAMBIA (A TEXT(5))");
    // Each call to TableLayout::of reflects the table's current columns, so ALTER and DROP are
    // seen without a reload.
    EXPECT_EQ(TableLayout::of(db, "CAMBIA")->columns().size(), 1u);
    db.executeScript("ALTER TABLE CAMBIA ADD COLUMN B INTEGER");
    const auto layout = TableLayout::of(db, "CAMBIA");
    ASSERT_EQ(layout->columns().size(), 2u);
    EXPECT_EQ(layout->indexOf("b"), 1);
    db.executeScript("DROP TABLE CAMBIA");
    EXPECT_EQ(errorNumberOf([&] { TableLayout::of(db, "CAMBIA"); }), err::TableMissing);
    // Another connection's change is seen too.
    db.executeScript("CREATE TABLE CAMBIA (A TEXT(5))");
    EXPECT_EQ(TableLayout::of(db, "CAMBIA")->columns().size(), 1u);
    {
        // The second connection is closed at the end of the block, before the layout is read again
        // through db.
        const auto other = Database::open(db.path());
        other->executeScript("ALTER TABLE CAMBIA ADD COLUMN C DATE");
    }
    EXPECT_EQ(TableLayout::of(db, "CAMBIA")->columns().size(), 2u);
}

TEST_F(RowBuffer, WritersOfOneTableShareTheirInsert) {
    RowWriter first(db, "SPOOL");
    RowWriter second(db, "SPOOL");
    for (int i = 1; i <= 3; ++i) {
        for (RowWriter* writer : {&first, &second}) {
            Row row = writer->newRow();
            row.set("codrep", "RPJ023");
            const QString secuencia = QString::number(i) + (writer == &first ? "A" : "B");
            row.set("Secuencia", secuencia);
            row.set("Archivo", secuencia + ".PRN");
            writer->insert(row);
        }
    }
    // Rows from the two writers interleave in call order, so each insert is written as it is made.
    EXPECT_EQ(db.scalar("SELECT group_concat(Secuencia, ' ') FROM SPOOL").toString(),
              "1A 1B 2A 2B 3A 3B");
}

TEST_F(RowBuffer, NamedColumnsAreStoredAndChangedOfTheirColumnsTypes) {
    RowWriter spool(db, "SPOOL");
    spool.insert({{"codrep", "RPJ023"},
                  {"Secuencia", 1}, // a number into a text column
                  {"Archivo", "00000001.PRN"},
                  {"Fecha", "31/12/2006"},
                  {"tip_doc_d", "6"}});
    // Secuencia is left out and TIP_DOC_D is a blank string; both are stored as Null, as the
    // RPJ024 row below shows.
    spool.insert({{"CodRep", "RPJ024"}, {"Archivo", "00000002.PRN"}, {"TIP_DOC_D", " "}});
    // A whole row buffer of the same values stores the same row.
    Row row = spool.newRow();
    row.set("codrep", "RPJ025");
    row.set("Secuencia", 1);
    row.set("Archivo", "00000003.PRN");
    row.set("Fecha", "31/12/2006");
    row.set("tip_doc_d", "6");
    spool.insert(row);
    const QString everyRow = "SELECT CodRep, Secuencia, typeof(Secuencia), Archivo, Fecha, "
                             "Usuario, TIP_DOC_D, typeof(TIP_DOC_D) FROM SPOOL ORDER BY CodRep";
    EXPECT_EQ(queryRows(db, everyRow),
              (QStringList{"RPJ023|1|text|00000001.PRN|2006-12-31||6|integer",
                           "RPJ024||null|00000002.PRN||||null",
                           "RPJ025|1|text|00000003.PRN|2006-12-31||6|integer"}));

    // Conditions are converted too, and a Null one matches the Null column.
    EXPECT_EQ(spool.update({{"Usuario", "luis"}}, {{"TIP_DOC_D", QVariant()}}), 1);
    // The QDate condition matches the Fecha stored as ISO text, and the text "RPJ023" is matched
    // against CodRep.
    EXPECT_EQ(spool.update({{"Usuario", "ana"}, {"Secuencia", 7}},
                           {{"codrep", "RPJ023"}, {"Fecha", QDate(2006, 12, 31)}}),
              1);
    // "6.0" converts to the integer 6 and matches, but Archivo does not, and the conditions are
    // joined with AND, so no row changes.
    EXPECT_EQ(spool.update({{"Usuario", "eva"}}, {{"tip_doc_d", "6.0"}, {"Archivo", "nada"}}), 0);
    EXPECT_EQ(queryRows(db, "SELECT CodRep, Secuencia, Usuario FROM SPOOL ORDER BY CodRep"),
              (QStringList{"RPJ023|7|ana", "RPJ024||luis", "RPJ025|1|"}));

    Params params;
    // 3 becomes the text "3" for the text column, the empty Fecha turns into IS NULL with no
    // parameter, and "6" is bound as an integer; params gets only the bound values, in order.
    EXPECT_EQ(
        whereClause(spool.layout(), {{"Archivo", 3}, {"Fecha", ""}, {"TIP_DOC_D", "6"}}, params),
        R"( WHERE "Archivo" = ? AND "Fecha" IS NULL AND "TIP_DOC_D" = ?)");
    EXPECT_EQ(params, (Params{QVariant("3"), QVariant(qlonglong{6})}));
    EXPECT_EQ(whereClause(spool.layout(), {}, params), "");

    EXPECT_EQ(errorNumberOf([&] { spool.insert({{"falta", 1}}); }), err::ItemNotFound);
    // The condition fails to convert before any row is written, so no Usuario becomes 'x'.
    EXPECT_EQ(errorNumberOf([&] {
                  spool.update({{"Usuario", "x"}}, {{"TIP_DOC_D", "seis"}});
              }),
              err::ConversionFailed);
    EXPECT_EQ(queryRows(db, "SELECT count(*) FROM SPOOL WHERE Usuario = 'x'"), QStringList{"0"});
}

// A table without a key may hold two rows that match: only the first one, by
// rowid, takes the values.
TEST_F(RowBuffer, TheFirstMatchingRowAloneIsChanged) {
    db.execute("CREATE TABLE CUENTAS (codigo TEXT, monto TEXT)");
    db.execute("INSERT INTO CUENTAS VALUES ('10', '1'), ('20', '2'), ('10', '3')");
    RowWriter accounts(db, "CUENTAS");
    // Two rows have codigo '10'; only the one with the lower rowid gets monto 9, and the call
    // returns 1.
    EXPECT_EQ(accounts.updateFirst({{"monto", "9"}}, {{"codigo", "10"}}), 1);
    EXPECT_EQ(accounts.updateFirst({{"monto", "9"}}, {{"codigo", "30"}}), 0);
    EXPECT_EQ(queryRows(db, "SELECT codigo, monto FROM CUENTAS ORDER BY rowid"),
              (QStringList{"10|9", "20|2", "10|3"}));
}

// A null date writes as an empty string; parsing trims blanks and takes day/month/year, ISO with
// or without a time, or eight digits.
TEST(Dates, WrittenAsIsoAndAsDigits) {
    EXPECT_EQ(isoDate(QDate(2006, 12, 31)), "2006-12-31");
    EXPECT_EQ(isoDate(QDate(2007, 1, 5)), "2007-01-05");
    EXPECT_EQ(yearMonthDay(QDate(2007, 1, 5)), "20070105");
    EXPECT_EQ(yearMonthDay(QDate(9999, 12, 31)), "99991231");
    EXPECT_EQ(isoDate(QDate()), "");
    EXPECT_EQ(parseDate(" 05/01/2007 "), QDate(2007, 1, 5));
    EXPECT_EQ(parseDate("2007-01-05 10:00:00"), QDate(2007, 1, 5));
    EXPECT_EQ(parseDate("20070105"), QDate(2007, 1, 5));
    for (const char* refused : {"5/01/2007", "aa/01/2007", "2007-1-05", "2007010", "20071305",
                                "31/02/2006", "", "０５/01/2007"}) {
        EXPECT_FALSE(parseDate(QString::fromUtf8(refused))) << refused;
    }
}

TEST(Names, ComparedWithoutRegardToCase) {
    EXPECT_TRUE(sameName(u"i_valor", u"I_VALOR"));
    // Case folding covers letters beyond ASCII, such as Ñ.
    EXPECT_TRUE(sameName(u"Año", u"AÑO"));
    EXPECT_FALSE(sameName(u"casilla", u"casillas"));
    EXPECT_FALSE(sameName(u"A_B", u"a-b"));
    EXPECT_FALSE(sameName(u"@", u"`")); // one letter apart from the case bit, no letters
    // Two empty names count as the same.
    EXPECT_TRUE(sameName(u"", u""));
}

} // namespace
