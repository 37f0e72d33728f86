// The identification text fields: the keys each field keeps, the accountant's
// registration zone (box 209) and the representative's document type (box 225)
// with the length of its number (box 226).
#include "form_fixture.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_ident_fields.h"
#include "opening_fixture.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertBox;

namespace {

class IdentFields : public test::FormFixture {
protected:
    void SetUp() override {
        installFrmQZNHandlers(form);
        // The lists as the opening fills them: a blank item first.
        ComboState& zones = controls.combo(ctl::CmbZona);
        zones.addItem(QString(115, u' '));
        zones.addItem(QStringLiteral("SELVA ALTA").leftJustified(25) + QString(100, u' ') + "01");
        zones.addItem(QStringLiteral("SELVA BAJA").leftJustified(25) + QString(100, u' ') + "02");
        ComboState& types = controls.combo(ctl::cboTipDocRepLegal);
        types.addItem(QString(75, u' '));
        types.addItem(documentType("01", "DNI", "08"));
        types.addItem(documentType("06", "RUC", "11"));
        types.addItem(documentType("07", "PASAPORTE", "12"));
    }

    // An item of the document types: the code, "  -  ", the short name fitted
    // to 60, the length, a blank, the data-type flag, a blank, the length rule.
    static QString documentType(const char* code, const char* name, const char* length) {
        return QString::fromLatin1(code) + "  -  " + QString::fromLatin1(name).leftJustified(60) +
               QString::fromLatin1(length) + " 1 1";
    }
};

// --- Keys ------------------------------------------------------------------------

// A key and what each kind of field keeps of it (0: dropped).
struct KeyCase {
    int key;
    int telephone; // the numeric filter
    int assets;    // digits only
    int registry;  // letters, digits and "-"
    int name;      // letters, digits and the blank
};

const KeyCase kKeys[] = {
    {'0', '0', '0', '0', '0'}, {'7', '7', '7', '7', '7'}, {8, 8, 8, 8, 8}, // Backspace
    {'A', 0, 0, 'A', 'A'},     {'z', 0, 0, 'z', 'z'},     {'-', 0, 0, '-', 0},
    {' ', 0, 0, 0, ' '},       {'.', 0, 0, 0, 0},         {',', 0, 0, 0, 0},
    {0xE9, 0, 0, 'e', 'e'},                      // "é"
    {0xD1, 0, 0, 'N', 'N'},                      // "Ñ"
    {'|', 0, 0, 0, 0},         {13, 0, 0, 0, 0}, // Enter: the window moves the focus on
    {22, 0, 0, 0, 0},                            // Ctrl+V
    {3, 0, 0, 0, 0},                             // Ctrl+C
    {24, 0, 0, 0, 0},                            // Ctrl+X
};

TEST_F(IdentFields, KeysKeptAndDroppedByEachField) {
    const std::pair<QLatin1StringView, int KeyCase::*> fields[] = {
        {ctl::TxtTelefono, &KeyCase::telephone}, {ctl::TxtActFijAmazonia, &KeyCase::assets},
        {ctl::TxtOfReg, &KeyCase::registry},     {ctl::TxtFicha, &KeyCase::registry},
        {ctl::TxtFolio, &KeyCase::registry},     {ctl::TxtAsiento, &KeyCase::registry},
        {ctl::TxtNombreA, &KeyCase::name},       {ctl::TxtNombreN, &KeyCase::name},
        {ctl::txtApellidoRL, &KeyCase::name},    {ctl::txtNombreRL, &KeyCase::name},
    };
    for (const auto& [field, kept] : fields) {
        for (const KeyCase& c : kKeys) {
            form.AlgunCambio = false;
            EXPECT_EQ(controls.filterKey(field, c.key), c.*kept) << field << " key " << c.key;
            // Every key typed into these fields counts as a change, kept or not.
            EXPECT_TRUE(form.AlgunCambio) << field << " key " << c.key;
        }
    }
}

TEST_F(IdentFields, TheHandlersCanBeCalledDirectly) {
    FrmQZNIdentFields fields(form);
    EXPECT_EQ(fields.TxtOfReg_KeyPress('-'), '-');
    EXPECT_EQ(fields.TxtNombreA_KeyPress('-'), 0);
    EXPECT_EQ(fields.txtNombreRL_KeyPress(' '), ' ');
    EXPECT_EQ(fields.TxtAsiento_KeyPress(' '), 0);
    EXPECT_EQ(fields.TxtTelefono_KeyPress('5'), '5');
    EXPECT_EQ(fields.TxtActFijAmazonia_KeyPress('-'), 0);
}

TEST_F(IdentFields, FieldsWithoutAFilterKeepEveryKey) {
    // The order-number boxes have their own filter; the taxpayer's number is
    // read-only and keeps no filter of its own here.
    EXPECT_EQ(controls.filterKey(ctl::txtNumRUC, 'x'), 'x');
}

// --- The accountant's registration zone ---------------------------------------------

TEST_F(IdentFields, TheZoneCodeBecomesBox209) {
    ComboState& zones = controls.combo(ctl::CmbZona);
    zones.setListIndex(2);
    EXPECT_EQ(boxes.text(209), "02");
    EXPECT_EQ(zones.dropWidth, 40);
    EXPECT_TRUE(form.AlgunCambio);
    zones.setListIndex(0);
    EXPECT_EQ(boxes.text(209), "  ");
}

// --- The representative's document type ----------------------------------------------

TEST_F(IdentFields, TheDocumentTypeSetsBox225AndTheNumbersLength) {
    ComboState& types = controls.combo(ctl::cboTipDocRepLegal);
    boxes.setText(226, "X1");
    types.setListIndex(1);
    // The first choice always counts as another type: the number goes.
    EXPECT_EQ(boxes.text(226), "");
    EXPECT_EQ(boxes.text(225), "01");
    EXPECT_EQ(controls.field(ctl::lblocul).text, "01");
    EXPECT_EQ(boxes.box(226).maxLength, 8);
    EXPECT_TRUE(form.AlgunCambio);

    // The same type again keeps the number.
    boxes.setText(226, "12345678");
    types.setListIndex(1);
    EXPECT_EQ(boxes.text(226), "12345678");

    // Another type drops it and takes its own length.
    types.setListIndex(3);
    EXPECT_EQ(boxes.text(226), "");
    EXPECT_EQ(boxes.text(225), "07");
    EXPECT_EQ(boxes.box(226).maxLength, 12);

    // The blank item: two blanks, and no limit.
    types.setListIndex(0);
    EXPECT_EQ(boxes.text(225), "  ");
    EXPECT_EQ(boxes.box(226).maxLength, 0);
}

TEST_F(IdentFields, WhileLoadingTheStoredNumberStays) {
    boxes.setText(226, "20100070970");
    form.bCargando = true;
    controls.combo(ctl::cboTipDocRepLegal).setListIndex(2);
    form.bCargando = false;
    EXPECT_EQ(boxes.text(226), "20100070970");
    EXPECT_EQ(boxes.box(226).maxLength, 11);
}

// --- A stored return ---------------------------------------------------------------

class IdentFieldsOpening : public test::OpeningFixture {
protected:
    void SetUp() override { installFrmQZNHandlers(form); }
};

TEST_F(IdentFieldsOpening, StoredZoneAndDocumentTypeComeBackWithTheirNumber) {
    insertBox(db(), "209", "01");
    insertBox(db(), "225", "06");
    insertBox(db(), "226", "20100070970");
    insertBox(db(), "28", "4412345");
    insertBox(db(), "815", "PEREZ");
    insertBox(db(), "113", "0");
    ASSERT_TRUE(openStored());
    EXPECT_TRUE(controls.combo(ctl::CmbZona).text().endsWith("01"));
    EXPECT_EQ(boxes.text(209), "01");
    EXPECT_TRUE(controls.combo(ctl::cboTipDocRepLegal).text().startsWith("06"));
    EXPECT_EQ(boxes.text(225), "06");
    EXPECT_EQ(boxes.text(226), "20100070970");
    EXPECT_EQ(boxes.box(226).maxLength, 11);
    EXPECT_EQ(controls.field(ctl::TxtTelefono).text, "4412345");
    EXPECT_EQ(controls.field(ctl::TxtNombreA).text, "PEREZ");
    EXPECT_FALSE(form.AlgunCambio);
}

} // namespace
