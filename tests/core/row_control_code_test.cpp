/*
 * Tests fCalculaCNumero, which gives a row a six-digit control code. The first three digits are
 * the numeric sum of the first k columns modulo 1000, and the last three a position-weighted sum
 * of the data columns' character codes modulo 1000. The last column, cNumero, is left out of both
 * halves. controlCodeK gives k for a table name. Rows are built on TempDatabase tables, either
 * created here or already present in its schema.
 */
#include "db_schema.h"
#include "error_number.h"
#include "row_control_code.h"
#include "temp_database.h"

#include <gtest/gtest.h>

using namespace kvr;
using namespace kvr::db;

namespace {

// A fresh temporary database for each test.
class ControlCode : public testing::Test {
protected:
    test::TempDatabase fixture;
    Database& db = fixture.db();

    // A table shaped like the rental detail: key, the rental's identity, data.
    Row rentalRow() {
        // The table is created only when it is missing, because one test calls rentalRow twice.
        if (!tableExists(db, "FMBWALQUILER")) {
            createTable(db, "FMBWALQUILER",
                        {ColumnDef::of("tip_doc_d", ColumnType::Byte),
                         ColumnDef::text("doc_id_d", 15), ColumnDef::text("periodo", 6),
                         ColumnDef::text("formulario", 4),
                         ColumnDef::of("tipo_doc", ColumnType::Byte),
                         ColumnDef::text("nro_doc", 15), ColumnDef::text("des_nom_razon", 100),
                         ColumnDef::text("mto_alquiler", 15), ColumnDef::text("cNumero", 6)});
        }
        // cNumero, the column that holds the code, is left unset.
        Row row(TableLayout::of(db, "FMBWALQUILER"));
        row.set("tip_doc_d", 6);
        row.set("doc_id_d", "20123456789");
        row.set("periodo", "2006");
        row.set("formulario", "0QZN");
        row.set("tipo_doc", 6);
        row.set("nro_doc", "10456789012");
        row.set("des_nom_razon", "LUZ SAC");
        row.set("mto_alquiler", "1200");
        return row;
    }
};

TEST_F(ControlCode, WorkedExampleOfARentalRow) {
    // controlCodeK matches the table name in any case; a TMP-prefixed name has no k.
    EXPECT_EQ(fCalculaCNumero(rentalRow(), 6), "819403");
    EXPECT_EQ(controlCodeK("FmbwAlquiler"), 6);
    EXPECT_FALSE(controlCodeK("TMPFMBWALQUILER").has_value());
}

TEST_F(ControlCode, KeyAndDataHalvesEdgeCases) {
    Row row = rentalRow();
    // Every key text non-numeric or empty: "000" first.
    for (const char* c : {"tip_doc_d", "tipo_doc"}) {
        // Null key values count as 0.
        row.set(c, QVariant());
    }
    row.set("doc_id_d", "A123");
    row.set("periodo", "12-A");
    row.set("nro_doc", "");
    // "A123", "12-A" and "" are not numbers, so they count 0 as well; the key sum is 0 and the
    // code opens with "000".
    EXPECT_EQ(fCalculaCNumero(row, 6).left(3), "000");
    // Leading zeros count their value; blanks are trimmed from both halves.
    row.set("doc_id_d", "0001");
    row.set("des_nom_razon", " AB ");
    row.set("mto_alquiler", QVariant());
    // Worked through: the key is doc_id_d "0001" = 1 with the rest 0, giving "001"; the data " AB
    // " is trimmed to "AB", 1×65 + 2×66 = 197, and the null mto_alquiler adds nothing.
    EXPECT_EQ(fCalculaCNumero(row, 6), "001197");
    row.set("des_nom_razon", "BA");
    // "BA" gives 1×66 + 2×65 = 196: the position weights make the order of the letters count.
    EXPECT_EQ(fCalculaCNumero(row, 6), "001196");
    // No data column (k = n - 1): "000" last.
    EXPECT_EQ(fCalculaCNumero(rentalRow(), 8).right(3), "000");
    // A text that overflows the 16-bit position product raises overflow.
    row.set("des_nom_razon", QString(200, QChar(0xFF))); // 129 x 255 > 32,767
    // By the 129th character the product is 129 × 255 = 32895, which is past 32767 well before the
    // end of the 200-character text.
    EXPECT_EQ(test::errorNumberOf([&] { fCalculaCNumero(row, 6); }), err::Overflow);
}

TEST_F(ControlCode, DatesCountAsYyyymmddInBothHalves) {
    createTable(db, "FECHAS",
                {ColumnDef::of("f1", ColumnType::Date), ColumnDef::of("f2", ColumnType::Date),
                 ColumnDef::of("si", ColumnType::YesNo), ColumnDef::text("cNumero", 6)});
    Row row(TableLayout::of(db, "FECHAS"));
    // Dates given as dd/mm/yyyy count as yyyymmdd, so the key is 20061231, and modulo 1000 that is
    // 231.
    row.set("f1", "31/12/2006");
    row.set("f2", "01/01/2006");
    row.set("si", true);
    // key 20061231 -> 231; data "20060101": 50+96+144+216+240+288+336+392... by position
    int data = 0;
    const QString text = "20060101";
    // Weights start at 1 for the first character, as in the code under test.
    for (int i = 0; i < text.size(); ++i) {
        data += (i + 1) * text.at(i).unicode();
    }
    // The expected data half is built from f2's text alone and padded to three digits.
    EXPECT_EQ(fCalculaCNumero(row, 1), QStringLiteral("231%1").arg(data % 1000, 3, 10, QChar('0')));
}

TEST_F(ControlCode, OneRowOfEachStampedHostTable) {
    struct Case {
        const char* table;
        std::vector<std::pair<const char*, QVariant>> values;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"CAB",
         {{"TIP_DOC_D", 6},
          {"DOC_ID_D", "20100070970"},
          {"PERIODO", "2006"},
          {"FORMULARIO", "0QZN"},
          {"fec_pro", "31/12/2006"},
          {"bcolibrad", " "},
          {"nrocheque", " "},
          {"cheque", " "},
          {"Efectivo", "1500"},
          {"estado", 0},
          {"rectifica", "0"}},
         "982587"},
        {"DET",
         {{"TIP_DOC_D", 6},
          {"DOC_ID_D", "20100070970"},
          {"PERIODO", "2006"},
          {"FORMULARIO", "0QZN"},
          {"Casilla", "113"},
          {"i_valor", "-1234"},
          {"idcasilla", "01"}},
         "861146"},
        // A fractional key sum rounds half away from zero.
        {"DET",
         {{"TIP_DOC_D", 6},
          {"DOC_ID_D", "20100070970"},
          {"PERIODO", "2006"},
          {"FORMULARIO", "0QZN"},
          {"Casilla", "291"},
          {"i_valor", "12.50"},
          {"idcasilla", "01"}},
         "286146"},
        {"HDET",
         {{"TIP_DOC_D", 6},
          {"DOC_ID_D", "20100070970"},
          {"PERIODO", "2006"},
          {"FORMULARIO", "0QZN"},
          {"Correl", "001"},
          {"Casilla", "806"},
          {"i_valor", "1234567890"},
          {"idcasilla", "01"},
          {"estado", 0}},
         "679194"},
        {"ACTA",
         {{"tip_doc_d", 6},
          {"doc_id_d", "20100070970"},
          {"periodo", "2006"},
          {"formulario", "0QZN"},
          {"per_pag", "200601"},
          {"saluti", "1000"},
          {"pago_r", "250"},
          {"tipo_asist", "4"},
          {"factor", 1.5}},
         "583133"},
    };
    for (const Case& c : cases) {
        Row row(TableLayout::of(db, c.table));
        for (const auto& [name, value] : c.values) {
            row.set(name, value);
        }
        // Dereferenced without a check: every table in these cases must have a k.
        const int k = *controlCodeK(c.table);
        EXPECT_EQ(fCalculaCNumero(row, k), c.expected) << c.table;
    }
}

} // namespace
