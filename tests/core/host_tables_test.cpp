#include "db_row.h"
#include "db_schema.h"
#include "host_indexes.h"
#include "host_tables.h"
#include "temp_database.h"

#include <gtest/gtest.h>

using namespace kvr;
using namespace kvr::db;

namespace {

// Matches names ignoring case and returns the column's position plus one, so a ColumnInfo with
// position 4 reads as 5. Returns 0 when no column has that name, which makes an expectation fail
// rather than crash.
int positionOf(const Columns& columns, const QString& name) {
    for (const ColumnInfo& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
            return c.position + 1;
        }
    }
    return 0;
}

TEST(HostTables, EveryTableWithTheColumnOrderTheSystemRelisOn) {
    test::TempDatabase fixture;
    Database& db = fixture.db();
    for (const QString& table : hostTableNames()) {
        EXPECT_TRUE(tableExists(db, table)) << table.toStdString();
    }
    // Pins the count, so a table added to or removed from hostTableNames must be reflected here.
    EXPECT_EQ(hostTableNames().size(), 20);
    EXPECT_EQ(positionOf(columnsOf(db, "CAB"), "fec_pro"), 5);
    EXPECT_EQ(positionOf(columnsOf(db, "DET"), "i_valor"), 6);
    EXPECT_EQ(positionOf(columnsOf(db, "HDET"), "Correl"), 5);
    EXPECT_EQ(positionOf(columnsOf(db, "HDET"), "i_valor"), 7);
    EXPECT_EQ(positionOf(columnsOf(db, "CONT"), "DOC_ID_D"), 2);
    EXPECT_EQ(positionOf(columnsOf(db, "CONT"), "NOMBRE"), 4);
    EXPECT_EQ(positionOf(columnsOf(db, "HACTA"), "correl"), 5);
    EXPECT_EQ(columnsOf(db, "Reportes").size(), 3u);
    EXPECT_EQ(columnsOf(db, "envio_t").size(), 13u);
    // Each of these tables must end with cNumero; back() assumes columnsOf found the table, since
    // it would be undefined on an empty list.
    for (const char* stamped : {"CAB", "DET", "HDET", "ACTA", "HACTA", "HCAB"}) {
        const Columns columns = columnsOf(db, stamped);
        EXPECT_EQ(columns.back().name, "cNumero") << stamped;
    }
    EXPECT_EQ(keyColumns(db, "ACTA"), QStringList({"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO",
                                                   "per_pag", "tipo_asist"}));
    EXPECT_EQ(keyColumns(db, "HACTA").size(), 7);
}

TEST(HostTables, HeaderValuesAsTheSystemStoresThem) {
    test::TempDatabase fixture;
    Database& db = fixture.db();
    // A ten-digit order number, a cash payment and an empty cheque amount.
    db.execute("INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, NORDEN) "
               "VALUES (6, '20100070970', '2006', '0QZN', '001', ?)",
               {9876543210.0});
    // 9876543210 is beyond 32-bit range, so reading it back whole as a long long shows the
    // ten-digit order number is not truncated.
    EXPECT_EQ(db.scalar("SELECT NORDEN FROM HCAB").toLongLong(), 9876543210LL);
    db.execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, bcolibrad, cheque) "
               "VALUES (6, '20100070970', '2006', '0QZN', ' ', '')");
    EXPECT_EQ(db.scalar("SELECT cheque FROM CAB").toString(), "");
    // execute returns the number of rows changed, one for a single VALUES row.
    EXPECT_EQ(db.execute("INSERT INTO Reportes VALUES ('RPJ023', 'Declaración', 1)"), 1);
}

// The columns of an index, in order; empty when there is no such index.
QStringList indexColumns(Database& db, const QString& index) {
    QStringList columns;
    // Ordering by seqno gives the columns in the index's key order, not in table order.
    Query q = db.query("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {index});
    while (q.next()) {
        columns << q.text(0);
    }
    return columns;
}

// An unknown index yields no row, and the null result converts to an empty string.
QString indexTable(Database& db, const QString& index) {
    return db
        .scalar("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?", {index})
        .toString();
}

TEST(HostTables, TheTaxpayersAndTheTrustAndInvestmentTablesHaveTheIndexesTheyAreReadBy) {
    test::TempDatabase fixture;
    Database& db = fixture.db();
    const QStringList declaration{"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO"};
    // The H-prefixed copies key on the declaration plus CORREL.
    const QStringList sentCopy = declaration + QStringList{"CORREL"};
    struct Case {
        const char* index;
        const char* table;
        QStringList columns;
    };
    const std::vector<Case> cases{{"IX_CONT_USUARIO", "CONT", {"TIP_DOC_D", "USUARIO", "DOC_ID_D"}},
                                  {"IX_FMBWFIDEICO", "FMBWFIDEICO", declaration},
                                  {"IX_TMPFMBWFIDEICO", "TMPFMBWFIDEICO", declaration},
                                  {"IX_HFMBWFIDEICO", "HFMBWFIDEICO", sentCopy},
                                  {"IX_FMBWINVEXT", "FMBWINVEXT", declaration},
                                  {"IX_TMPFMBWINVEXT", "TMPFMBWINVEXT", declaration},
                                  {"IX_HFMBWINVEXT", "HFMBWINVEXT", sentCopy},
                                  {"IX_RESGUARDO", "RESGUARDO", declaration}};
    // One case per host index, so a new entry in hostIndexes needs a case here too.
    EXPECT_EQ(hostIndexes().size(), cases.size());
    for (const Case& c : cases) {
        EXPECT_EQ(indexTable(db, c.index), c.table) << c.index;
        EXPECT_EQ(indexColumns(db, c.index), c.columns) << c.index;
    }

    // Again on a database that has them: nothing changes.
    const auto schema = [&] {
        QStringList out;
        // Joining type, name and SQL for every object makes any added, dropped or altered table or
        // index show up as a difference.
        Query q = db.query("SELECT type || name || sql FROM sqlite_master ORDER BY name");
        while (q.next()) {
            out << q.text(0);
        }
        return out;
    };
    const QStringList before = schema();
    addHostIndexes(db);
    EXPECT_EQ(schema(), before);

    // A host database without a trust table, or whose CONT has no user: passed over.
    db.execute("DROP INDEX IX_FMBWFIDEICO");
    dropTable(db, "HFMBWINVEXT");
    dropTable(db, "CONT");
    db.execute("CREATE TABLE CONT (TIP_DOC_D BYTE, DOC_ID_D TEXT(15), NOMBRE TEXT(100))");
    addHostIndexes(db);
    // The recreated CONT has no USUARIO column, so no index is built on it.
    EXPECT_TRUE(indexColumns(db, "IX_CONT_USUARIO").isEmpty());
    EXPECT_EQ(indexColumns(db, "IX_FMBWFIDEICO"), declaration);
}

} // namespace
