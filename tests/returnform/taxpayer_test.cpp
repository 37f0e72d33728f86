// The taxpayer of a return: the choice of a new return's taxpayer with its key
// check, the boxes that follow the taxpayer chosen, the placeholder header the
// box assistants left for a taxpayer given up, and the order-number boxes.
#include "form_fixture.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_taxpayer.h"
#include "opening_fixture.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::chooseTaxpayer;
using kvr::test::insertAssistantRows;
using kvr::test::insertBox;
using kvr::test::insertHeader;
using kvr::test::kBoxList;
using kvr::test::kOtherRuc;
using kvr::test::kRuc;

namespace {

const QString kThirdRuc = QStringLiteral("20333333331");
const QString kSameNameRuc = QStringLiteral("20444444441");
const QString kAlreadyStored =
    QStringLiteral("La declaración que desea registrar ya existe, elija la opción modificar "
                   "declaración o elija otro contribuyente.");

// Every box of the list emptied. Boxes 108 and 128 are left out: emptying
// them recalculates them at once from the rows of their assistants. The
// result of the year (boxes 240 to 243) follows the working trial balance,
// which has no amounts: 0 each.
void expectBoxListEmpty(const BoxStore& boxes) {
    for (const int n : kBoxList) {
        if (n >= 240 && n <= 243) {
            EXPECT_EQ(boxes.text(n), "0") << "box " << n;
        } else if (n != 108 && n != 128) {
            EXPECT_EQ(boxes.text(n), "") << "box " << n;
        }
    }
}

class TaxpayerChoice : public test::OpeningFixture {
protected:
    void SetUp() override {
        // Two more taxpayers of the user: one with a name of its own, one with
        // the name of the first.
        test::insertTaxpayer(db(), kThirdRuc, "TERCERO SAC");
        test::insertTaxpayer(db(), kSameNameRuc, "EMPRESA UNO");
        installFrmQZNHandlers(form);
        ASSERT_TRUE(openNew());
        ASSERT_EQ(controls.combo(ctl::CmbRuc).count(), 4);
    }

    int rowsOf(const QString& table, const QString& ruc) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DOC_ID_D = ?").arg(table), {ruc})
            .toInt();
    }

    void expectEveryListedBoxEmpty() { expectBoxListEmpty(boxes); }
};

TEST_F(TaxpayerChoice, AFreeTaxpayerBecomesTheReturnsKey) {
    boxes.setText(100, "5,000");
    boxes.setText(876, "12");
    form.AlgunCambio = false;
    controls.takeFocusRequest();

    chooseTaxpayer(controls, kRuc);

    // The name from the item's 16th character: three separating blanks first.
    EXPECT_EQ(controls.field(ctl::TxtRazon).text, "EMPRESA UNO");
    EXPECT_EQ(form.sRuc, kRuc);
    EXPECT_EQ(form.sDeclaracionNueva, "S");
    EXPECT_EQ(controls.takeFocusRequest(), ctl::TxtTelefono);
    EXPECT_EQ(panels.PanelRuc, kRuc);
    EXPECT_EQ(panels.PanelRazon, "EMPRESA UNO");
    EXPECT_EQ(panels.PanelPeriodo, "2006");
    EXPECT_EQ(panels.PanelFormulario, "0QZN");
    EXPECT_TRUE(form.AlgunCambio);
    EXPECT_EQ(controls.combo(ctl::CmbRuc).dropWidth, 65);
    expectEveryListedBoxEmpty();
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(TaxpayerChoice, ALongNameIsCutAfter47Characters) {
    const QString longName =
        QStringLiteral("COMPANIA MINERA Y AGROINDUSTRIAL DEL ORIENTE PERUANO SAC");
    ASSERT_GT(longName.size(), 47);
    ComboState& list = controls.combo(ctl::CmbRuc);
    list.addItem("20555555551       " + longName);
    list.setListIndex(list.count() - 1);
    EXPECT_EQ(controls.field(ctl::TxtRazon).text, longName.left(47));
    EXPECT_EQ(panels.PanelRazon, longName.left(47).trimmed());
    EXPECT_EQ(form.sRuc, "20555555551");
}

TEST_F(TaxpayerChoice, NoEntryChosenAdoptsNothing) {
    chooseTaxpayer(controls, kRuc);
    controls.combo(ctl::CmbRuc).setListIndex(-1);
    EXPECT_EQ(form.sRuc, kRuc);
    EXPECT_EQ(form.sDeclaracionNueva, "S");
    EXPECT_EQ(controls.field(ctl::TxtRazon).text, "EMPRESA UNO");
}

TEST_F(TaxpayerChoice, ATaxpayerWithAStoredReturnIsRefused) {
    insertHeader(db(), kRuc, "A1B2C3");
    insertBox(db(), "100", "250000", kRuc);
    controls.tabs(ctl::SSTab1).current = 4;
    form.AlgunCambio = false;
    controls.takeFocusRequest();

    chooseTaxpayer(controls, kRuc);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().at(0).text, kAlreadyStored);
    EXPECT_EQ(messages.shown().at(0).title, form.caption);
    EXPECT_EQ(messages.shown().at(0).icon, Icon::Critical);
    EXPECT_EQ(messages.shown().at(0).buttons, Buttons::Ok);
    EXPECT_EQ(form.sDeclaracionNueva, "N");
    EXPECT_EQ(form.sRuc, "");
    EXPECT_EQ(controls.takeFocusRequest(), ctl::CmbRuc);
    EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 0);
    // The list and the name keep the refused entry; the status bar does not
    // show it, and the stored return is neither shown nor changed.
    EXPECT_TRUE(controls.combo(ctl::CmbRuc).text().startsWith(kRuc));
    EXPECT_EQ(controls.field(ctl::TxtRazon).text, "EMPRESA UNO");
    EXPECT_EQ(panels.PanelRuc, "");
    expectEveryListedBoxEmpty();
    EXPECT_EQ(rowsOf("CAB", kRuc), 1);
    EXPECT_EQ(rowsOf("DET", kRuc), 1);

    // A free taxpayer chosen next is adopted.
    chooseTaxpayer(controls, kOtherRuc);
    EXPECT_EQ(form.sDeclaracionNueva, "S");
    EXPECT_EQ(form.sRuc, kOtherRuc);
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(TaxpayerChoice, ALaterChoiceShowsTheBoxesOfTheTaxpayerNowChosen) {
    // Box rows without a header: each taxpayer's own.
    insertBox(db(), "100", "111000", kOtherRuc);
    insertBox(db(), "876", "7", kOtherRuc);
    insertBox(db(), "100", "222000", kRuc);

    chooseTaxpayer(controls, kOtherRuc);
    EXPECT_EQ(boxes.text(100), "111,000");
    EXPECT_EQ(boxes.text(876), "7");

    chooseTaxpayer(controls, kRuc);
    EXPECT_EQ(form.sRuc, kRuc);
    EXPECT_EQ(boxes.text(100), "222,000");
    // Nothing of the taxpayer shown before stays.
    EXPECT_EQ(boxes.text(876), "");

    // A taxpayer with no stored box: every box of the list is emptied.
    chooseTaxpayer(controls, kThirdRuc);
    EXPECT_EQ(form.sRuc, kThirdRuc);
    expectEveryListedBoxEmpty();
}

TEST_F(TaxpayerChoice, TheStoredAnswersOfTheTaxpayerShownBeforeGo) {
    // An exonerated taxpayer's stored answer would make the next one's tax 0.
    insertBox(db(), "803", "1", kOtherRuc);
    insertBox(db(), "100", "100000", kRuc);
    chooseTaxpayer(controls, kOtherRuc);
    ASSERT_EQ(form.storedAnswer(803), "1");

    chooseTaxpayer(controls, kRuc);
    EXPECT_EQ(form.storedAnswer(803), "");
    EXPECT_EQ(boxes.text(100), "100,000");
}

TEST_F(TaxpayerChoice, AnEntryWithTheNameShownLeavesTheBoxesAsTyped) {
    insertBox(db(), "100", "222000", kRuc);
    chooseTaxpayer(controls, kRuc);
    ASSERT_EQ(boxes.text(100), "222,000");

    // Choosing the same entry again reloads nothing: what was typed stays.
    boxes.setText(876, "9");
    chooseTaxpayer(controls, kRuc);
    EXPECT_EQ(boxes.text(876), "9");
    EXPECT_EQ(form.sDeclaracionNueva, "S");

    // Another taxpayer whose name reads the same is adopted, and the boxes
    // are neither reloaded nor emptied.
    boxes.setText(100, "2500");
    form.AlgunCambio = false;
    chooseTaxpayer(controls, kSameNameRuc);
    EXPECT_EQ(form.sRuc, kSameNameRuc);
    EXPECT_EQ(form.sDeclaracionNueva, "S");
    EXPECT_EQ(controls.field(ctl::TxtRazon).text, "EMPRESA UNO");
    EXPECT_EQ(panels.PanelRuc, kSameNameRuc);
    EXPECT_TRUE(form.AlgunCambio);
    EXPECT_EQ(boxes.text(100), "2500");
    EXPECT_EQ(boxes.text(876), "9");
}

TEST_F(TaxpayerChoice, APlaceholderOfTheTaxpayerGivenUpIsRemoved) {
    chooseTaxpayer(controls, kOtherRuc);
    // An assistant accepted for kOtherRuc; another taxpayer's placeholder
    // (not this return's) and a saved return stay whatever happens.
    insertAssistantRows(db(), kOtherRuc);
    insertAssistantRows(db(), kThirdRuc);

    chooseTaxpayer(controls, kRuc);

    EXPECT_EQ(form.sRuc, kRuc);
    EXPECT_EQ(form.sDeclaracionNueva, "S");
    for (const char* table : {"CAB", "DET", "ACTA", "FMBWMOV_IME"}) {
        EXPECT_EQ(rowsOf(table, kOtherRuc), 0) << table;
        EXPECT_EQ(rowsOf(table, kThirdRuc), 1) << table;
    }
    EXPECT_TRUE(messages.shown().empty());

    // Chosen again, the taxpayer given up is free again.
    chooseTaxpayer(controls, kOtherRuc);
    EXPECT_EQ(form.sDeclaracionNueva, "S");
    EXPECT_EQ(form.sRuc, kOtherRuc);
}

TEST_F(TaxpayerChoice, APlaceholderGoesAlsoWhenTheNextChoiceIsRefused) {
    chooseTaxpayer(controls, kOtherRuc);
    insertAssistantRows(db(), kOtherRuc);
    insertHeader(db(), kRuc, "A1B2C3");

    chooseTaxpayer(controls, kRuc);

    EXPECT_EQ(form.sDeclaracionNueva, "N");
    EXPECT_EQ(rowsOf("CAB", kOtherRuc), 0);
    EXPECT_EQ(rowsOf("DET", kOtherRuc), 0);
    EXPECT_EQ(rowsOf("CAB", kRuc), 1);
}

TEST_F(TaxpayerChoice, AReturnSavedWhileTheFormStaysOpenIsKept) {
    chooseTaxpayer(controls, kOtherRuc);
    insertHeader(db(), kOtherRuc, "A1B2C3");
    insertBox(db(), "100", "1000", kOtherRuc);

    chooseTaxpayer(controls, kRuc);

    EXPECT_EQ(rowsOf("CAB", kOtherRuc), 1);
    EXPECT_EQ(rowsOf("DET", kOtherRuc), 1);
}

TEST_F(TaxpayerChoice, TheOwnPlaceholderDoesNotRefuseTheSameTaxpayer) {
    chooseTaxpayer(controls, kRuc);
    insertAssistantRows(db(), kRuc);

    chooseTaxpayer(controls, kRuc);

    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(form.sDeclaracionNueva, "S");
    EXPECT_EQ(form.sRuc, kRuc);
    EXPECT_EQ(rowsOf("CAB", kRuc), 1);
}

TEST_F(TaxpayerChoice, ThePlaceholderIsRemovedWholeOrNotAtAll) {
    chooseTaxpayer(controls, kOtherRuc);
    insertAssistantRows(db(), kOtherRuc);
    db().execute("CREATE TRIGGER refuse_acta BEFORE DELETE ON ACTA "
                 "BEGIN SELECT RAISE(ABORT, 'locked'); END");

    chooseTaxpayer(controls, kRuc);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().at(0).text.startsWith("Error Número : "));
    EXPECT_EQ(messages.shown().at(0).title, form.caption);
    for (const char* table : {"CAB", "DET", "ACTA", "FMBWMOV_IME"}) {
        EXPECT_EQ(rowsOf(table, kOtherRuc), 1) << table;
    }
    // The choice itself goes on.
    EXPECT_EQ(form.sRuc, kRuc);
}

TEST_F(TaxpayerChoice, ARucWithQuotesReachesTheStatementsAsAValue) {
    // The key check binds the number: an entry that would close a spliced
    // text finds no stored return and changes nothing.
    insertHeader(db(), kRuc, "A1B2C3");
    ComboState& list = controls.combo(ctl::CmbRuc);
    list.addItem("' OR '1'='1       INYECTADO");
    list.setListIndex(list.count() - 1);
    EXPECT_EQ(form.sDeclaracionNueva, "S");
    EXPECT_EQ(form.sRuc, "' OR '1'='1");
    EXPECT_EQ(rowsOf("CAB", kRuc), 1);
}

// --- Opening a stored return ---------------------------------------------------------

class TaxpayerOpening : public test::OpeningFixture {
protected:
    void SetUp() override { installFrmQZNHandlers(form); }
};

TEST_F(TaxpayerOpening, TheStoredBoxesAreLoadedOnceByTheOpening) {
    insertBox(db(), "100", "250000");
    int changes = 0;
    controls.setHandler(ctl::TxtRazon, ControlEvent::Change, [&changes] { ++changes; });
    ASSERT_TRUE(openStored());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(controls.field(ctl::TxtRazon).text, "EMPRESA UNO");
    EXPECT_EQ(boxes.text(100), "250,000");
    EXPECT_EQ(form.sDeclaracionNueva, "");
}

TEST_F(TaxpayerOpening, TheNameChangedReloadsOrEmptiesTheBoxes) {
    insertBox(db(), "100", "250000");
    ASSERT_TRUE(openStored());
    boxes.setText(100, "1");
    FrmQZNTaxpayer(form).TxtRazon_Change();
    EXPECT_EQ(boxes.text(100), "250,000");

    form.sRuc = kOtherRuc;
    FrmQZNTaxpayer(form).TxtRazon_Change();
    expectBoxListEmpty(boxes);
}

// --- Order-number boxes ---------------------------------------------------------------

class OrderNumber : public test::FormFixture {
protected:
    void SetUp() override { installFrmQZNHandlers(form); }
};

TEST_F(OrderNumber, KeysKeptAndDropped) {
    struct Case {
        int key;
        int kept;
    };
    const Case cases[] = {
        {'0', '0'}, {'5', '5'}, {'9', '9'}, {8, 8},   // digits and Backspace
        {13, 0},    {'a', 0},   {'Z', 0},   {'.', 0}, // Enter moves on, not typed
        {'-', 0},   {' ', 0},   {22, 0},    {3, 0},   // Ctrl+V, Ctrl+C
        {24, 0},    {0xE9, 0},                        // Ctrl+X, "é"
    };
    for (const QString& name : QStringList{ctl::TxtNumOrdenE[0], ctl::TxtNumOrdenE[1]}) {
        for (const Case& c : cases) {
            form.AlgunCambio = false;
            EXPECT_EQ(controls.filterKey(name, c.key), c.kept) << name << " key " << c.key;
            EXPECT_FALSE(form.AlgunCambio) << name << " key " << c.key;
        }
    }
}

TEST_F(OrderNumber, ATypedNumberChangesTheReturn) {
    for (const QString& name : QStringList{ctl::TxtNumOrdenE[0], ctl::TxtNumOrdenE[1]}) {
        form.AlgunCambio = false;
        controls.setFieldText(name, "12");
        EXPECT_TRUE(form.AlgunCambio) << name;
    }
}

} // namespace
