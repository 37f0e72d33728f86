// One box row of a return read by its key and written back with its row
// control code, in the working boxes (DET) and in a sent copy's (HDET).
#include "box_row.h"
#include "insert_row.h"
#include "query_rows.h"
#include "temp_database.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertRow;

namespace {

const QString kRuc = QStringLiteral("20100070970");

class BoxRows : public testing::Test {
protected:
    test::TempDatabase fixture;
    db::Database& db = fixture.db();

    // A box row of the return; `values` may name another key part.
    void insertBox(const QString& table, test::Values values) {
        values.insert(
            {{"TIP_DOC_D", 6}, {"DOC_ID_D", kRuc}, {"PERIODO", "2006"}, {"FORMULARIO", "0QZN"}});
        insertRow(db, table, values);
    }

    QStringList rows(const QString& sql) { return test::queryRows(db, sql); }
};

BoxRowKey working(const QString& box) {
    return {kRuc, QStringLiteral("2006"), QStringLiteral("0QZN"), std::nullopt, box};
}

BoxRowKey sent(const QString& correl, const QString& box) {
    return {kRuc, QStringLiteral("2006"), QStringLiteral("0QZN"), correl, box};
}

TEST_F(BoxRows, ANewWorkingBoxGetsItsKeyValuesAndCode) {
    // Another period's box and another box stay as they are.
    insertBox("DET", {{"PERIODO", "2005"}, {"Casilla", "110"}, {"i_valor", "9"}});
    insertBox("DET", {{"Casilla", "111"}, {"i_valor", "9"}});
    BoxRow box(db, working("110"));
    EXPECT_FALSE(box.stored());
    box.write({{"i_valor", "2500"}, {"idcasilla", "01"}});
    EXPECT_TRUE(box.stored());
    // 6 + 20100070970 + 2006 + 110 + 2500 = 20100075592; "01" weighs
    // 48 * 1 + 49 * 2 = 146.
    EXPECT_EQ(rows("SELECT TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, Casilla, i_valor, idcasilla, "
                   "cNumero FROM DET ORDER BY PERIODO, Casilla"),
              (QStringList{"6|20100070970|2005|0QZN|110|9||",
                           "6|20100070970|2006|0QZN|110|2500|01|592146",
                           "6|20100070970|2006|0QZN|111|9||"}));
    EXPECT_EQ(box.row().value("cNumero").toString(), "592146");
}

TEST_F(BoxRows, AStoredBoxKeepsWhatItIsNotGiven) {
    struct Case {
        const char* table;
        BoxRowKey key;
        test::Values stored;
        db::ColumnValues values;
        db::ColumnValues newOnly;
        const char* query;
        const char* expected;
    };
    const Case cases[] = {
        // The payment box keeps its kind "05": 6 + 20100070970 + 2006 + 180 +
        // 1500 = 20100074662; "05" weighs 48 + 53 * 2 = 154.
        {"DET",
         working("180"),
         {{"Casilla", "180"}, {"i_valor", "1"}, {"idcasilla", "05"}, {"cNumero", "000000"}},
         {{"i_valor", "1500"}},
         {{"idcasilla", "01"}},
         "SELECT i_valor, idcasilla, cNumero FROM DET",
         "1500|05|662154"},
        // A sent copy's box keeps its state 1: 6 + 20100070970 + 2006 + 2 +
        // 806 + 86 = 20100073876; "01" and "1" weigh 146 + 49 = 195.
        {"HDET",
         sent("002", "806"),
         {{"Correl", "002"},
          {"Casilla", "806"},
          {"i_valor", "45"},
          {"idcasilla", "01"},
          {"estado", 1},
          {"cNumero", "835195"}},
         {{"i_valor", "86"}},
         {{"estado", 0}},
         "SELECT Correl, i_valor, idcasilla, estado, cNumero FROM HDET",
         "002|86|01|1|876195"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        insertBox(c.table, c.stored);
        BoxRow box(db, c.key);
        EXPECT_TRUE(box.stored());
        box.write(c.values, c.newOnly);
        EXPECT_EQ(rows(c.query), QStringList{c.expected});
    }
}

TEST_F(BoxRows, ASentCopysNewBoxTakesWhatOnlyANewRowIsGivenAndRemovesAlone) {
    insertBox("HDET", {{"Correl", "001"}, {"Casilla", "806"}, {"i_valor", "11"}});
    insertBox("DET", {{"Casilla", "806"}, {"i_valor", "12"}});
    BoxRow box(db, sent("002", "806"));
    EXPECT_FALSE(box.stored());
    box.write({{"i_valor", "86"}}, {{"idcasilla", "01"}, {"estado", 0}});
    // 6 + 20100070970 + 2006 + 2 + 806 + 86 ends in 876; "01" and "0" weigh 194.
    const QString copies = "SELECT Correl, i_valor, idcasilla, estado, cNumero FROM HDET "
                           "ORDER BY Correl";
    EXPECT_EQ(rows(copies), (QStringList{"001|11|||", "002|86|01|0|876194"}));

    BoxRow(db, sent("002", "806")).remove();
    EXPECT_EQ(rows(copies), QStringList{"001|11|||"});
    EXPECT_EQ(rows("SELECT i_valor FROM DET"), QStringList{"12"});
}

} // namespace
