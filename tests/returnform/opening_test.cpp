// Opening a return in the return form: the stored boxes and answers on the
// form, the read-only view of a sent copy, a new return, and an opening that
// fails as a whole.
#include "file_size_limit.h"
#include "frm_qzn_activation.h"
#include "frm_qzn_handlers.h"
#include "opening_fixture.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace kvr;
using kvr::test::insertBox;
using kvr::test::insertFamilyRow;
using kvr::test::insertRow;
using kvr::test::kBoxList;
using kvr::test::kOtherRuc;
using kvr::test::kRuc;

namespace {

class Opening : public test::OpeningFixture {
protected:
    void checkStoredReturn();
    void insertBoxes(const std::vector<std::pair<const char*, const char*>>& stored,
                     const QString& correl = QString()) {
        for (const auto& [casilla, valor] : stored) {
            insertBox(db(), casilla, valor, kRuc, correl);
        }
    }
    void expectTexts(const std::vector<std::pair<int, const char*>>& expected) {
        // Each mismatch names its box.
        for (const auto& [box, text] : expected) {
            EXPECT_EQ(boxes.text(box), QString::fromUtf8(text)) << "box " << box;
        }
    }
};

// An income of 250,000 less a loss of 40,000 and deductions of 5,000 (two
// deduction lines), with codes, answers and fields of the identification.
const std::vector<std::pair<const char*, const char*>> kStoredReturn{
    {"100", "250000"},   {"101", "-40000"}, {"105", "-5000"}, {"547", "3000"}, {"548", "2000"},
    {"113", "61500"},    {"124", "-1200"},  {"208", "0"},     {"209", "01"},   {"225", "06"},
    {"291", "12.50"},    {"876", "500000"}, {"210", "2"},     {"233", "4"},    {"28", "4412345"},
    {"239", "20060315"}, {"812", "160101"}, {"814", "PEREZ"}, {"871", "10"},   {"805", "1"},
    {"878", "1"}};

void Opening::checkStoredReturn() {
    insertBoxes(kStoredReturn);
    ASSERT_TRUE(openStored());
    expectTexts({
        {100, "250,000"},
        {101, "(40,000)"},
        {103, ""},
        // Box 105 is the total of its deduction lines, written by the
        // recalculation that its own change runs.
        {105, "5,000"},
        {106, "205,000"},
        {107, "(0)"},
        {108, "(0)"},
        {110, "205,000"},
        {111, "(0)"},
        {113, "61,500"}, // 30 % of box 110
        {124, "(1,200)"},
        {128, "(0)"},
        {142, ""},
        {208, ""},
        {209, "01"},
        {225, "06"},
        {291, "12.50"},
        {876, "500,000"},
        {240, "0"},
        {241, "0"},
        {242, "0"},
        {243, "0"},
    });
    // Identification fields come from the form members and from stored boxes: box 28 gives the
    // telephone, 239 the reorganization date, 812 the ubigeo and 814 the name.
    EXPECT_EQ(controls.field(ctl::txtNumRUC).text, kRuc);
    EXPECT_EQ(controls.field(ctl::TxtRazon).text, "EMPRESA UNO");
    EXPECT_EQ(controls.field(ctl::TxtTelefono).text, "4412345");
    // Stored as yyyymmdd and shown as dd/mm/yyyy.
    EXPECT_EQ(controls.field(ctl::mkeFechaReorganiza).text, "15/03/2006");
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "160101");
    EXPECT_EQ(exchange.gsUbigeo, "160101");
    EXPECT_EQ(controls.field(ctl::TxtNombreN).text, "PEREZ");
    EXPECT_EQ(controls.combo(ctl::CmbZona).listIndex(), 2); // "SELVA ALTA", code 01
    // Box 225 stored 06, so the representative's document combo shows the entry that begins with
    // 06.
    EXPECT_EQ(controls.combo(ctl::cboTipDocRepLegal).text().left(7), "06  -  ");
    EXPECT_EQ(controls.combo(ctl::cboBaseLegalExonera).listIndex(), 2);
    EXPECT_EQ(controls.combo(ctl::cboTipoReorganizacion).listIndex(), 4);
    EXPECT_EQ(controls.option(ctl::OptRectifica).value(), 1);
    EXPECT_EQ(controls.check(ctl::ChkRenta).value(), 1);
    EXPECT_EQ(controls.check(ctl::ChkITF).value(), 0);
    // The ITF question "Si": its boxes open for typing.
    for (int n : {155, 156, 163, 164, 181}) {
        EXPECT_TRUE(boxes.box(n).enabled) << n;
        EXPECT_EQ(boxes.box(n).color, BoxColor::White) << n;
    }
    EXPECT_FALSE(boxes.box(142).enabled);
    EXPECT_EQ(form.payment().TipoPago, "X");
    // The loading flag is down once the opening ends, and restoring stored answers does not count
    // as a change.
    EXPECT_FALSE(form.bCargando);
    EXPECT_FALSE(form.AlgunCambio);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(panels.PanelRuc, kRuc);
    EXPECT_EQ(panels.PanelRazon, "EMPRESA UNO");
    EXPECT_EQ(panels.PanelPeriodo, "2006");
    EXPECT_EQ(panels.PanelFormulario, "0QZN");
}

TEST_F(Opening, AStoredReturnShowsItsBoxes) {
    checkStoredReturn();
}

// The window opens the form with its handlers in place: the answers the
// opening restores run them, and the return shows the same, unchanged, with
// no question asked.
TEST_F(Opening, AStoredReturnShowsTheSameWithTheFormsHandlers) {
    // Handlers are installed before the opening, so the answers it restores reach them, and the
    // same expectations must still hold.
    installFrmQZNHandlers(form);
    checkStoredReturn();
}

TEST_F(Opening, ATaxStoredAsZeroShowsZero) {
    // A stability agreement: the tax is the user's to type, so nothing
    // recalculates it and the stored 0 must stay on the form.
    insertBoxes({{"100", "1000"}, {"113", "0"}, {"804", "1"}});
    ASSERT_TRUE(openStored());
    EXPECT_EQ(boxes.text(113), "0");
    // Not locked, so the user can type the tax.
    EXPECT_FALSE(boxes.box(113).locked);
}

// The opening recalculates the tax last: the return is changed exactly when
// a save would store another tax than the one stored, so Salir offers to
// save it; the tax the rate gives, shown again, is no change.
TEST(OpeningRecalculation, ATaxTheOpeningRecalculatesMarksTheReturnChanged) {
    // name labels the trace, stored holds the boxes written before opening, shown is the tax text
    // after it and changed is the expected AlgunCambio.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        const char* shown;
        bool changed;
    };
    // Income 1000 gives 300 at the rate. Each changed flag is true exactly where the stored tax
    // differs from what the opening shows or stores.
    const std::vector<Case> cases{
        {"the tax the rate gives", {{"100", "1000"}, {"113", "300"}, {"807", "1"}}, "300", false},
        {"another tax", {{"100", "1000"}, {"113", "999"}, {"807", "1"}}, "300", true},
        // A return that kept no tax gets one it did not store.
        {"an empty tax", {{"100", "1000"}, {"113", ""}, {"807", "1"}}, "300", true},
        {"no tax row", {{"100", "1000"}, {"807", "1"}}, "300", true},
        {"an exempt return storing its 0",
         {{"100", "1000"}, {"113", "0"}, {"803", "1"}},
         "0",
         false},
        {"an exempt return storing no tax", {{"100", "1000"}, {"803", "1"}}, "0", true},
        // A return not subject to the tax: its save clears the tax and stores none.
        {"a return not subject to the tax storing none",
         {{"100", "1000"}, {"217", "1"}},
         "0",
         false},
        {"a return not subject to the tax storing a 0",
         {{"100", "1000"}, {"113", "0"}, {"217", "1"}},
         "0",
         true},
        // Under a stability agreement the tax is typed: nothing recalculates it.
        {"no tax typed under an agreement", {{"100", "1000"}, {"804", "1"}}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so no case sees another's rows or form state.
        test::ReturnWorld world;
        for (const auto& [casilla, valor] : c.stored) {
            insertBox(world.db(), casilla, valor);
        }
        ASSERT_TRUE(world.openStored());
        EXPECT_EQ(world.boxes.text(113), c.shown);
        EXPECT_EQ(world.form.AlgunCambio, c.changed);
    }
}

TEST_F(Opening, ATaxpayerWithoutANameStillLoadsTheStoredBoxes) {
    insertBoxes({{"876", "500000"}, {"803", "1"}});
    // A null razon still loads the boxes, and 803 "1" selects element 1 of OptTipoCont.
    ASSERT_TRUE(openStored(kRuc, QString()));
    EXPECT_EQ(boxes.text(876), "500,000");
    EXPECT_EQ(controls.option(ctl::OptTipoCont).value(), 1);
}

TEST_F(Opening, AReturnWithoutStoredBoxesEmptiesTheBoxList) {
    // The identification data alone, on boxes that hold texts from before;
    // the recalculation is off, so only the emptying shows.
    boxes.setChangeHandler({});
    for (int n : kBoxList) {
        boxes.setText(n, "1");
    }
    form.iAccion = 1;
    form.sRuc = kRuc;
    form.sRazon = "EMPRESA UNO";
    // pCargaIdent runs on its own, without load, and with no stored boxes empties every box of
    // kBoxList.
    loader.pCargaIdent();
    for (int n : kBoxList) {
        EXPECT_EQ(boxes.text(n), "") << n;
    }
}

TEST_F(Opening, StoredAnswersComeBack) {
    struct Answer {
        const char* box;
        const char* stored;
        QString control;
        int expected;
    };
    // Options not mentioned in a stored answer keep their design state:
    // element 0 of OptIngAnual, OptRegalias with no element.
    const Answer answers[] = {
        {"803", "1", ctl::OptTipoCont, 1},
        {"808", "", ctl::OptIngAnual, 0},
        {"804", "0", ctl::OptConvEstab, 0},
        {"807", "0", ctl::OptDomiciliado, 0},
        {"821", " 1 ", ctl::OptActEco, 1},
        {"810", "1", ctl::OptLeyAmazonia, 1},
        {"809", "0", ctl::OptUbicAmazonia, 0},
        {"860", "1", ctl::OptDomFiscal, 1},
        {"811", "1", ctl::OptZona, 1},
        {"829", "0", ctl::OptAlquileres, 0},
        {"217", "1", ctl::OptInafectacion, 1},
        {"819", "1", ctl::OptDonaciones, 1},
        {"813", "0", ctl::OptContMonExt, 0},
        {"816", "1", ctl::OptDecPagMonExt, 1},
        {"802", "", ctl::OptBeneficiosTrib, -1},
        {"822", "1", ctl::OptMineria, 1},
        {"820", "0", ctl::OptHidrocarburos, 0},
        {"823", "1", ctl::OptReorganizacion, 1},
        {"824", "1", ctl::OptItan, 1},
        {"825", "0", ctl::OptItanAnexo, 0},
        {"874", "1", ctl::OptMermas, 1},
        {"873", "0", ctl::OptDesmedros, 0},
        {"875", "2", ctl::OptRegalias, -1},
        {"827", "1", ctl::OptPerdidaExtraord, 1},
        {"878", "0", ctl::OptITF, 0},
        {"218", "1", ctl::OptOperFinAdmin, 1},
        {"219", "0", ctl::OptOperAdminFin, 0},
        {"880", "1", ctl::OptArrastre2005, 1},
        {"805", "0", ctl::OptRectifica, 0},
    };
    // A padded " 1 " still selects element 1. The answers "" and "2" leave their controls in the
    // state described above.
    for (const Answer& a : answers) {
        insertBox(db(), a.box, a.stored);
    }
    // Two more stored answers whose effect shows on chkItanPagos: element 0 ends at 1, and element
    // 1, preset to 1, ends at 0.
    insertBox(db(), "826", "1");
    insertBox(db(), "828", "0");
    controls.check(ctl::chkItanPagos[1]).preset(1);
    // Enabled beforehand so the assertion can show that the opening disables it.
    controls.field(ctl::Label1[9]).enabled = true;
    ASSERT_TRUE(openStored());
    for (const Answer& a : answers) {
        EXPECT_EQ(controls.option(a.control).value(), a.expected) << a.control;
    }
    EXPECT_EQ(controls.check(ctl::chkItanPagos[0]).value(), 1);
    EXPECT_EQ(controls.check(ctl::chkItanPagos[1]).value(), 0);
    EXPECT_TRUE(controls.frame(ctl::CmdZona1).enabled); // a zone was answered
    // A rectification answered "No" without an answer on the tax benefits.
    EXPECT_FALSE(controls.field(ctl::Label1[9]).enabled);
}

TEST_F(Opening, UnansweredQuestionsLeaveTheirControls) {
    // Unlike in StoredAnswersComeBack, the tax benefits have an answer here (802 "0"), and
    // Label1[9] keeps its enabled state.
    insertBox(db(), "805", "0");
    insertBox(db(), "802", "0");
    controls.field(ctl::Label1[9]).enabled = true;
    ASSERT_TRUE(openStored());
    // No zone is stored, so the zone command stays disabled.
    EXPECT_FALSE(controls.frame(ctl::CmdZona1).enabled);
    EXPECT_TRUE(controls.field(ctl::Label1[9]).enabled);
}

TEST_F(Opening, AnswersRestoredInTheirOrder) {
    // Each selection runs its handler before the next answer is taken.
    QStringList clicks;
    for (const QLatin1StringView name :
         {ctl::OptITF, ctl::OptTipoCont, ctl::OptRectifica, ctl::OptMineria}) {
        // Recorders replace these options' click handlers, each capturing its option's name.
        controls.option(name).onClick = [&clicks, name](int index) {
            clicks << QStringLiteral("%1(%2)").arg(name).arg(index);
        };
    }
    // Stored in a different order from the expected clicks, so the clicks follow the opening's own
    // order of questions, not the order of the rows.
    insertBoxes({{"805", "1"}, {"878", "1"}, {"822", "1"}, {"803", "1"}});
    ASSERT_TRUE(openStored());
    EXPECT_EQ(clicks,
              (QStringList{"OptTipoCont(1)", "OptMineria(1)", "OptITF(1)", "OptRectifica(1)"}));
}

TEST_F(Opening, StoredExclusiveBoxesAskNothingWhileLoading) {
    // Boxes 352 and 353 are stored together and load without any message.
    insertBoxes({{"352", "100"}, {"353", "-200"}});
    ASSERT_TRUE(openStored());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(boxes.text(352), "100");
    EXPECT_EQ(boxes.text(353), "(200)");
}

// --- A sent copy ---------------------------------------------------------------

TEST_F(Opening, ASentCopyIsReadOnlyButItsOrderNumber) {
    // Stored under correlative 002 and opened with order number 12345678.
    insertBoxes({{"100", "1000"}, {"278", "150"}, {"878", "1"}, {"805", "0"}}, "002");
    ASSERT_TRUE(openSent("002", "12345678"));

    // The order number fields and CmdGrabar stay enabled in an otherwise read-only copy.
    EXPECT_EQ(controls.field(ctl::TxtNumOrdenE[0]).text, "12345678");
    EXPECT_TRUE(controls.field(ctl::TxtNumOrdenE[0]).enabled);
    EXPECT_TRUE(controls.field(ctl::TxtNumOrdenE[1]).enabled);
    EXPECT_TRUE(controls.frame(ctl::fraNOrden).visible);
    EXPECT_TRUE(controls.frame(ctl::CmdGrabar).enabled);

    // These boxes are left out of the lock check; the assertions after the loop show 103, 105 and
    // 108 unlocked.
    const std::vector<int> open{103, 105, 108, 128, 301, 303, 304, 335, 337};
    for (int n : kBoxList) {
        const Box& box = boxes.box(n);
        if (std::find(open.begin(), open.end(), n) != open.end()) {
            continue;
        }
        EXPECT_TRUE(box.locked) << n;
    }
    // The boxes that open an assistant keep their state: 103 and 105 take typing.
    EXPECT_FALSE(boxes.box(103).locked);
    EXPECT_FALSE(boxes.box(105).locked);
    EXPECT_FALSE(boxes.box(108).locked);
    EXPECT_EQ(boxes.box(124).color, BoxColor::Grey); // white at design
    EXPECT_EQ(boxes.box(278).color, BoxColor::Cyan); // it holds a value
    // The ITF question "Si": its boxes end enabled and white, still locked.
    for (int n : {155, 156, 163, 164, 181}) {
        EXPECT_TRUE(boxes.box(n).locked) << n;
        EXPECT_TRUE(boxes.box(n).enabled) << n;
        EXPECT_EQ(boxes.box(n).color, BoxColor::White) << n;
    }
    // Box 113 ends disabled and grey in the copy.
    EXPECT_FALSE(boxes.box(113).enabled);
    EXPECT_EQ(boxes.box(113).color, BoxColor::Grey);

    for (const QString& name : QStringList{ctl::TxtTelefono,
                                           ctl::Frame17,
                                           ctl::Frame1[4],
                                           ctl::Frame4,
                                           ctl::Frame6,
                                           ctl::Frame7,
                                           ctl::Frame8,
                                           ctl::fraAlquileres,
                                           ctl::Frame12,
                                           ctl::Frame14,
                                           ctl::Frame15,
                                           ctl::Frame19,
                                           ctl::Frame21,
                                           ctl::Frame22,
                                           ctl::Frame27,
                                           ctl::Label1[27],
                                           ctl::Frame28,
                                           ctl::Frame33,
                                           ctl::Frame38,
                                           ctl::Frame39,
                                           ctl::mkeFechaReorganiza,
                                           ctl::Frame41,
                                           ctl::Frame5,
                                           ctl::TxtNombreA,
                                           ctl::TxtNombreN,
                                           ctl::txtApellidoRL,
                                           ctl::txtNombreRL,
                                           ctl::cmdNoDomic[0],
                                           ctl::cmdNoDomic[2],
                                           ctl::cmdVehiculos[1],
                                           ctl::cmdDistribucion[3],
                                           ctl::cmdHidrocarburos[0],
                                           ctl::cmdMineria[2],
                                           ctl::CmdValidar,
                                           ctl::cmdMermas[0],
                                           ctl::cmdDesmedros[2],
                                           ctl::cmdAlquileres[1],
                                           ctl::cmdSocios[3],
                                           ctl::cmdRegalias[0],
                                           ctl::cmdPerdidasExtraord[2],
                                           ctl::cmdOperAdminis[1],
                                           ctl::cmdAdministradorOper[2]}) {
        // The definition's kind picks the accessor: text, masked and label controls are read as
        // fields, all other kinds as frames.
        const ControlDef* def = controls.definition(name);
        ASSERT_NE(def, nullptr) << name;
        const bool enabled = def->kind == ControlKind::TextField ||
                                     def->kind == ControlKind::MaskedEdit ||
                                     def->kind == ControlKind::Label
                                 ? std::as_const(controls).field(name).enabled
                                 : std::as_const(controls).frame(name).enabled;
        EXPECT_FALSE(enabled) << name;
    }
    for (const QLatin1StringView name :
         {ctl::CmbZona, ctl::cboTipDocRepLegal, ctl::cboTipoReorganizacion}) {
        EXPECT_FALSE(controls.combo(name).enabled) << name;
    }
    for (const QLatin1StringView name :
         {ctl::OptRectifica, ctl::OptITF, ctl::OptDonaciones, ctl::OptReorganizacion,
          ctl::OptMermas, ctl::OptDesmedros, ctl::OptRegalias, ctl::OptPerdidaExtraord,
          ctl::OptOperFinAdmin, ctl::OptOperAdminFin, ctl::OptArrastre2005}) {
        // Both elements of each option are disabled.
        EXPECT_EQ(controls.option(name).enabled, (std::vector<bool>{false, false})) << name;
    }
}

TEST_F(Opening, ASentCopyWithoutOrderNumber) {
    insertBoxes({{"100", "1000"}}, "001");
    // An order number of "0" leaves the field empty.
    ASSERT_TRUE(openSent("001", "0"));
    EXPECT_EQ(controls.field(ctl::TxtNumOrdenE[0]).text, "");
    // Nothing is stored in 278, so it lacks the cyan of a box that holds a value.
    EXPECT_FALSE(boxes.box(278).color == BoxColor::Cyan);
}

TEST_F(Opening, AStoredReturnHidesTheOrderNumber) {
    ASSERT_TRUE(openStored());
    EXPECT_FALSE(controls.frame(ctl::fraNOrden).visible);
    EXPECT_TRUE(controls.frame(ctl::CmdValidar).enabled);
    EXPECT_TRUE(controls.field(ctl::TxtTelefono).enabled);
    EXPECT_FALSE(controls.combo(ctl::CmbRuc).visible);
}

TEST_F(Opening, TheItfAnswerNoEmptiesAndClosesItsBoxes) {
    // Answer 878 is No, with values stored in its boxes.
    insertBoxes({{"878", "0"},
                 {"155", "1000"},
                 {"156", "500"},
                 {"161", "7"},
                 {"163", "3"},
                 {"565", "9"},
                 {"181", "40"}});
    ASSERT_TRUE(openStored());
    // Each of these is emptied, disabled and grey.
    for (int n : {155, 156, 157, 158, 159, 160, 163, 164}) {
        EXPECT_EQ(boxes.text(n), "") << n;
        EXPECT_FALSE(boxes.box(n).enabled) << n;
        EXPECT_EQ(boxes.box(n).color, BoxColor::Grey) << n;
    }
    // These are emptied too, but 161 and 565 stay enabled while 181 does not.
    for (int n : {161, 165, 565, 181}) {
        EXPECT_EQ(boxes.text(n), "") << n;
    }
    EXPECT_TRUE(boxes.box(161).enabled);
    EXPECT_TRUE(boxes.box(565).enabled);
    EXPECT_FALSE(boxes.box(181).enabled);
}

// --- A new return ---------------------------------------------------------------

TEST_F(Opening, ANewReturnOffersTheUsersTaxpayers) {
    ASSERT_TRUE(openNew());
    const ComboState& taxpayers = controls.combo(ctl::CmbRuc);
    // The user's own taxpayers of type 6, by RUC; a taxpayer without a name
    // shows its RUC alone.
    EXPECT_EQ(taxpayers.items(),
              (QStringList{"20000000001       ", "20100070970       EMPRESA UNO"}));
    // No taxpayer is chosen yet.
    EXPECT_EQ(taxpayers.listIndex(), -1);
    EXPECT_EQ(taxpayers.dropWidth, 65);
    EXPECT_TRUE(taxpayers.enabled);
    EXPECT_TRUE(taxpayers.visible);
    // The taxpayer list takes the place of the RUC text field.
    EXPECT_FALSE(controls.field(ctl::txtNumRUC).visible);
    EXPECT_FALSE(controls.field(ctl::txtNumRUC).enabled);
    EXPECT_FALSE(controls.field(ctl::TxtRazon).enabled);
    EXPECT_TRUE(controls.field(ctl::TxtTelefono).enabled);
    EXPECT_FALSE(controls.field(ctl::Label1[15]).enabled);
    EXPECT_FALSE(controls.field(ctl::Label1[9]).enabled);
    EXPECT_EQ(controls.option(ctl::OptLeyAmazonia).value(), 0);
    EXPECT_EQ(controls.option(ctl::OptUbicAmazonia).value(), 0);
    // The status bar shows the period but no taxpayer.
    EXPECT_EQ(panels.PanelRuc, "");
    EXPECT_EQ(panels.PanelRazon, "");
    EXPECT_EQ(panels.PanelPeriodo, "2006");
    EXPECT_FALSE(controls.frame(ctl::fraNOrden).visible);
}

TEST_F(Opening, ANewReturnRunsTheAmazonHandlersTwice) {
    QStringList clicks;
    for (const QLatin1StringView name : {ctl::OptLeyAmazonia, ctl::OptUbicAmazonia}) {
        controls.option(name).onClick = [&clicks, name](int index) {
            clicks << QStringLiteral("%1(%2)").arg(name).arg(index);
        };
    }
    ASSERT_TRUE(openNew());
    // Each Amazon option's handler runs twice, both times with index 0, alternating between the
    // two options.
    EXPECT_EQ(clicks, (QStringList{"OptLeyAmazonia(0)", "OptUbicAmazonia(0)", "OptLeyAmazonia(0)",
                                   "OptUbicAmazonia(0)"}));
}

// --- Failure and what the opening never writes ----------------------------------

TEST_F(Opening, AFailingCopyLeavesTheWorkingTablesAsTheyWere) {
    // The working tables that the opening fills; each gets rows that must survive a failed
    // opening.
    const QStringList working{"TMPACTA",       "TMPFMBWCASEF",   "TMPFMBWALQUILER",
                              "TMPFMBWSOCIOS", "TMPFQZNMINERIA", "TMPFMBWVEHIC"};
    // TMPACTA gets a row of its own; each other table gets a kOtherRuc row with n = 9.
    insertRow(db(), "TMPACTA", {{"per_pag", "200512"}, {"tipo_asist", "4"}, {"saluti", "1"}});
    for (const QString& table : working.mid(1)) {
        insertFamilyRow(db(), table, kOtherRuc, 9);
    }
    // TMPFMBWBALANCE also holds a row, compared along with the others.
    insertRow(db(), "TMPFMBWBALANCE", {{"codigo", "999"}, {"descrip", "OTRA"}});
    // A final row of kRuc, for the opening to copy into TMPFMBWALQUILER.
    insertFamilyRow(db(), "FMBWALQUILER", kRuc, 1);
    insertBoxes({{"876", "500000"}});
    std::map<QString, QStringList> before;
    for (const QString& table : working + QStringList{"TMPFMBWBALANCE"}) {
        before[table] = rows("SELECT * FROM " + table + " ORDER BY rowid");
    }
    db().execute("DROP TABLE TMPFQZNDEMINH"); // a copy late in the opening fails

    EXPECT_FALSE(openStored());

    // Every working table reads as before, so copies made before the failing one did not remain.
    for (const auto& [table, content] : before) {
        EXPECT_EQ(rows("SELECT * FROM " + table + " ORDER BY rowid"), content)
            << table.toStdString();
    }
    // One critical message, titled with the form's caption and starting with the error number.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Error Número : ")) << messages.shown()[0].text;
    EXPECT_EQ(messages.shown()[0].title, form.caption);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Critical);
    // bCargando is down again after the failure.
    EXPECT_FALSE(form.bCargando);
}

// A disk without room stops the copy into the working tables: the opening
// says so in Spanish with the engine's number for it, and leaves them as
// they were.
TEST_F(Opening, AFullDiskIsToldAndLeavesTheWorkingTables) {
    insertFamilyRow(db(), "FMBWALQUILER", kRuc, 1);
    insertBoxes({{"876", "500000"}});
    const QStringList before = rows("SELECT * FROM TMPFMBWALQUILER ORDER BY rowid");
    bool opened = true;
    {
        // FileSizeLimit(0) lasts only inside this block, so the reads after it work normally.
        const test::FileSizeLimit full(0);
        opened = openStored();
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(rows("SELECT * FROM TMPFMBWALQUILER ORDER BY rowid"), before);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Error Número : 3026\nNo hay suficiente espacio en el disco.");
}

TEST(OpeningWrites, NothingButTheWorkingTables) {
    // A stored return and a sent copy whose donations answer is "No": the
    // handler of that answer drops the donation boxes, which the next save
    // removes; the opening itself deletes nothing.
    for (const bool sent : {false, true}) {
        // A new world for the stored case and another for the sent case.
        test::ReturnWorld world;
        db::Database& db = world.db();
        const QString correl = sent ? QStringLiteral("001") : QString();
        for (const auto& [casilla, valor] :
             {std::pair{"100", "1000"}, std::pair{"250", "70"}, std::pair{"819", "0"}}) {
            insertBox(db, casilla, valor, kRuc, correl);
        }
        insertFamilyRow(db, "FMBWALQUILER", kRuc, 1);
        insertRow(db, "CAB",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", kRuc},
                   {"PERIODO", "2006"},
                   {"FORMULARIO", "0QZN"},
                   {"cNumero", "1"}});
        // On answer No this handler records both ranges of donation boxes through dropStoredBoxes.
        world.controls.option(ctl::OptDonaciones).onClick = [&world](int index) {
            if (index == 0) {
                world.form.dropStoredBoxes(250, 264);
                world.form.dropStoredBoxes(510, 519);
            }
        };
        // Every row of the stored tables, by rowid, taken before opening.
        const QString everything = "SELECT * FROM %1 ORDER BY rowid";
        std::map<QString, QStringList> before;
        for (const char* table : {"DET", "HDET", "CAB", "ACTA", "FMBWALQUILER"}) {
            before[table] = world.rows(everything.arg(table));
        }
        ASSERT_TRUE(sent ? world.openSent("001", "0") : world.openStored());
        // No stored table changed, yet both ranges appear in the form's dropped list.
        for (const auto& [table, content] : before) {
            EXPECT_EQ(world.rows(everything.arg(table)), content) << table.toStdString();
        }
        EXPECT_EQ(world.form.droppedBoxes(),
                  (std::vector<std::pair<int, int>>{{250, 264}, {510, 519}}));
    }
}

// --- Activation, click and closing -------------------------------------------------

TEST_F(Opening, ActivationClickAndUnload) {
    insertBoxes({{"812", "160101"}, {"113", "0"}});
    ASSERT_TRUE(openStored());
    // The status bar is cleared first so that Form_Activate's refill shows.
    panels.pBarraEstado("", "", "", "");
    // Form_Activate returns the control to focus. The ubigeo it is given, 150101, replaces the
    // stored 160101.
    EXPECT_EQ(FrmQZNActivation(form).Form_Activate(panels, "150101"), ctl::TxtTelefono);
    EXPECT_FALSE(controls.tabs(ctl::SSTab2).isEnabled(5));
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "150101");
    EXPECT_EQ(panels.PanelRuc, kRuc);
    EXPECT_EQ(panels.PanelRazon, "EMPRESA UNO");

    // Once the return has changed the status bar is left as it is.
    form.AlgunCambio = true;
    panels.pBarraEstado("", "", "", "");
    FrmQZNActivation(form).Form_Activate(panels, "150101");
    EXPECT_EQ(panels.PanelRuc, "");
    // Form_Click refills the status bar even after a change.
    FrmQZNActivation(form).Form_Click(panels);
    EXPECT_EQ(panels.PanelRuc, kRuc);
    EXPECT_TRUE(loader.unload());
}

TEST_F(Opening, ActivationOfASentCopyGoesToTheOrderNumber) {
    ASSERT_TRUE(openSent("001", "0"));
    EXPECT_FALSE(form.AlgunCambio);
    // Activating a sent copy focuses the first order number field.
    EXPECT_EQ(FrmQZNActivation(form).Form_Activate(panels, ""), ctl::TxtNumOrdenE[0]);
}

TEST_F(Opening, ActivationOfANewReturnGoesToTheTaxpayers) {
    ASSERT_TRUE(openNew());
    EXPECT_FALSE(form.AlgunCambio);
    // A new return focuses the taxpayer list, and Form_Click leaves the RUC panel empty while no
    // taxpayer is chosen.
    EXPECT_EQ(FrmQZNActivation(form).Form_Activate(panels, ""), ctl::CmbRuc);
    FrmQZNActivation(form).Form_Click(panels);
    EXPECT_EQ(panels.PanelRuc, "");
    EXPECT_FALSE(loader.unload());
}

} // namespace
