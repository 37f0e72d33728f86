#include "db_row.h"
#include "db_schema.h"
#include "error_number.h"
#include "temp_database.h"

#include <gtest/gtest.h>

using namespace kvr;
using namespace kvr::db;
using kvr::test::errorNumberOf;

namespace {

class RowBuffer : public testing::Test {
protected:
    test::TempDatabase fixture;
    Database& db = fixture.db();
};

TEST_F(RowBuffer, ValuesTakeTheDeclaredTypeOfTheirColumn) {
    RowWriter spool(db, "SPOOL");
    Row row = spool.newRow();
    ASSERT_EQ(row.size(), 7);
    row.set("codrep", "RPJ023");
    row.set("Secuencia", 1); // a number into a text column
    row.set("Archivo", "00000001.PRN");
    row.set("Fecha", "31/12/2006"); // day first, whatever the locale
    row.set("TIP_DOC_D", "6");
    EXPECT_EQ(row.value("Secuencia"), QVariant("1"));
    EXPECT_EQ(row.value("fecha").toDate(), QDate(2006, 12, 31));
    EXPECT_EQ(row.value("tip_doc_d").toLongLong(), 6);
    EXPECT_TRUE(row.value("Usuario").isNull());

    row.set("Fecha", "20061130");
    EXPECT_EQ(row.value("Fecha").toDate(), QDate(2006, 11, 30));
    row.set("Fecha", QDateTime(QDate(2006, 12, 1), QTime(9, 30, 5)));
    spool.insert(row);
    EXPECT_EQ(db.scalar("SELECT Fecha FROM SPOOL").toString(), "2006-12-01 09:30:05");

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
    row.load(q);
    EXPECT_EQ(row.value("Archivo").toString(), "00000007.PRN");
    EXPECT_EQ(row.value("Fecha").toDate(), QDate(2006, 12, 31));
    EXPECT_TRUE(row.value("CodRep").isNull()); // not in the query

    row.set("Usuario", "luis");
    row.set("CodRep", "RPJ024");
    EXPECT_EQ(spool.update(row, {"Archivo"}), 1);
    EXPECT_EQ(db.scalar("SELECT Usuario FROM SPOOL").toString(), "luis");
    EXPECT_EQ(q.text("usuario"), "ana");
    EXPECT_EQ(errorNumberOf([&] { q.value("nada"); }), err::ItemNotFound);
}

TEST_F(RowBuffer, TransactionsLandWholeOrNotAtAll) {
    {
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
                  db.execute("INSERT INTO CLAVES VALUES ('ANA','1')"); // duplicate
                  t.commit();
              }),
              err::DuplicateKey);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLAVES").toInt(), 1);
    EXPECT_FALSE(db.inTransaction());
}

} // namespace
