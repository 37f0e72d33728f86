// The Yes/No topic questions of the return form: what each answer opens,
// closes and clears; the confirmation before a No discards a list's rows and
// the rows it deletes; mining and hydrocarbons exclusive; the dependent
// questions; and an opening that runs every handler without asking or
// deleting anything.
#include "form_fixture.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_topics.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

using namespace kvr;
using kvr::test::insertBox;
using kvr::test::insertFamilyRow;
using kvr::test::kRuc;

namespace {

// Whether a control is enabled, whatever its kind (an option pair when all
// its elements are).
bool isEnabled(const ControlRegistry& controls, const QString& name) {
    // An option pair counts as enabled only when every one of its elements is; for an empty
    // element list std::all_of gives true. Any kind not listed here is read through the frame
    // state, so a button or a grid answers from its frame.
    switch (controls.definition(name)->kind) {
    case ControlKind::OptionPair: {
        const auto& enabled = controls.option(name).enabled;
        return std::all_of(enabled.begin(), enabled.end(), [](bool e) { return e; });
    }
    case ControlKind::ComboBox:
        return controls.combo(name).enabled;
    case ControlKind::TextField:
    case ControlKind::MaskedEdit:
    case ControlKind::Label:
        return controls.field(name).enabled;
    default:
        return controls.frame(name).enabled;
    }
}

// Mirrors isEnabled kind by kind, so a state written here is the one isEnabled reads back. For an
// option pair, assign keeps the element count and gives each element the same flag.
void setEnabled(ControlRegistry& controls, const QString& name, bool enabled) {
    switch (controls.definition(name)->kind) {
    case ControlKind::OptionPair: {
        auto& elements = controls.option(name).enabled;
        elements.assign(elements.size(), enabled);
        break;
    }
    case ControlKind::ComboBox:
        controls.combo(name).enabled = enabled;
        break;
    case ControlKind::TextField:
    case ControlKind::MaskedEdit:
    case ControlKind::Label:
        controls.field(name).enabled = enabled;
        break;
    default:
        controls.frame(name).enabled = enabled;
        break;
    }
}

using EnabledStates = std::vector<std::pair<QString, bool>>;

// The three buttons and the grid of a list.
EnabledStates listControls(const ctl::ControlArray& buttons, QLatin1StringView grid, bool enabled) {
    // Always four entries: buttons 0, 1 and 2 of the array, then the grid, all with the same
    // expected state.
    EnabledStates out;
    for (int i = 0; i <= 2; ++i) {
        out.emplace_back(buttons[i], enabled);
    }
    out.emplace_back(grid, enabled);
    return out;
}

// A tab flag after an answer: which tab control, which tab, TabEnabled or
// TabVisible, and its value.
struct TabFlag {
    // The name of the tab control, looked up through the registry's tabs().
    QString tabs;
    // The index of the tab inside that control, used as the index into its visible or enabled
    // flags.
    int tab;
    bool visibleFlag; // false: TabEnabled, true: TabVisible
    bool value;
};

// One answer and what it leaves: boxes open (enabled, in their colour),
// boxes closed (disabled, grey, empty), tab flags, and controls enabled or
// disabled. Before the answer every named state is set to its opposite and
// every box holds a text.
struct TopicCase {
    // The option pair answered; its handler is what the case exercises.
    QString option;
    // The index selected: 1 is the Yes, 0 the No, as the tables below use them (a Yes opens, a No
    // closes).
    int answer;
    // Boxes that start closed with a text and must end enabled, in openColor, with that text kept.
    std::vector<int> open;
    BoxColor openColor;
    // Boxes that start open with a text and must end disabled, grey and empty.
    std::vector<int> closed;
    std::vector<TabFlag> tabs;
    EnabledStates enabled;
};

// Short aliases for the box colours, used in the case table below.
constexpr auto W = BoxColor::White;
constexpr auto C = BoxColor::Cyan;

// The tables list both answers of most topics. The transfer-pricing questions list only the answer
// that closes the two obligations, since opening them needs both questions answered;
// TransferPricingObligations covers that.
std::vector<TopicCase> topicCases() {
    // The tax-benefit question with its labels and combo, closed by a mining Yes and by a
    // hydrocarbons Yes alike.
    const EnabledStates benefitLocked{
        {ctl::Label1[6], false},  {ctl::OptBeneficiosTrib, false}, {ctl::Label1[9], false},
        {ctl::Label1[36], false}, {ctl::cboBeneficiosTrib, false},
    };
    // Joins two lists; the first is taken by value, so benefitLocked itself stays unchanged for
    // the next use.
    auto with = [](EnabledStates a, const EnabledStates& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Closed both by the related-party No and by the low-tax Yes, so both cases share this list.
    const EnabledStates closedObligations{
        {ctl::optPTDesJurInf, false},
        {ctl::optPTEstudioTec, false},
        {ctl::Label1[35], false},
        {ctl::Label1[71], false},
    };
    // Mining and hydrocarbons are mirror cases. A mining Yes opens 228, closes 275 to 277 and 201,
    // enables tab 4 of SSTab3 and hides tabs 2 and 3 of SSTab1. A hydrocarbons Yes opens 275 to
    // 277, enables tab 5 and shows tab 3. Each Yes also locks the other question.
    return {
        {ctl::OptIngAnual, 1, {215}, W, {}, {}, {}},
        {ctl::OptIngAnual, 0, {}, W, {215}, {}, {}},
        {ctl::OptDonaciones, 1, {227}, C, {}, {}, {}},
        {ctl::OptDonaciones, 0, {}, W, {227}, {}, {}},
        {ctl::OptReorganizacion,
         1,
         {278},
         C,
         {},
         {},
         {{ctl::mkeFechaReorganiza, true}, {ctl::cboTipoReorganizacion, true}}},
        {ctl::OptReorganizacion,
         0,
         {},
         W,
         {278},
         {},
         {{ctl::mkeFechaReorganiza, false}, {ctl::cboTipoReorganizacion, false}}},
        {ctl::OptActEco, 1, {}, W, {}, {{ctl::SSTab3, 3, false, true}}, {}},
        {ctl::OptActEco, 0, {}, W, {}, {{ctl::SSTab3, 3, false, false}}, {}},
        {ctl::OptAlquileres,
         1,
         {},
         W,
         {},
         {{ctl::SSTab4, 6, false, true}, {ctl::SSTab4, 6, true, true}},
         {}},
        {ctl::OptAlquileres,
         0,
         {},
         W,
         {},
         {{ctl::SSTab4, 6, false, false}, {ctl::SSTab4, 6, true, false}},
         {}},
        {ctl::OptMineria,
         1,
         {228},
         W,
         {275, 276, 277, 201},
         {{ctl::SSTab3, 4, false, true},
          {ctl::SSTab3, 5, false, false},
          {ctl::SSTab1, 2, true, false},
          {ctl::SSTab1, 3, true, false}},
         with({{ctl::OptHidrocarburos, false}, {ctl::Label1[41], false}}, benefitLocked)},
        {ctl::OptMineria,
         0,
         {},
         W,
         {228},
         {{ctl::SSTab3, 4, false, false},
          {ctl::SSTab1, 2, true, true},
          {ctl::SSTab1, 3, true, true}},
         {{ctl::OptHidrocarburos, true}, {ctl::Label1[41], true}}},
        {ctl::OptHidrocarburos,
         1,
         {275, 276, 277},
         W,
         {228, 201},
         {{ctl::SSTab3, 4, false, false},
          {ctl::SSTab3, 5, false, true},
          {ctl::SSTab1, 2, true, false},
          {ctl::SSTab1, 3, true, true}},
         with({{ctl::OptMineria, false}, {ctl::Label1[44], false}}, benefitLocked)},
        {ctl::OptHidrocarburos,
         0,
         {},
         W,
         {275, 276, 277},
         {{ctl::SSTab3, 5, false, false}, {ctl::SSTab1, 2, true, true}},
         {{ctl::OptMineria, true}, {ctl::Label1[44], true}}},
        {ctl::OptContMonExt, 1, {}, W, {}, {}, {{ctl::OptDecPagMonExt, true}}},
        {ctl::OptContMonExt, 0, {}, W, {}, {}, {{ctl::OptDecPagMonExt, false}}},
        {ctl::OptPTransfRealizo, 0, {}, W, {}, {}, closedObligations},
        {ctl::OptPTransaccPaisesNBI, 1, {}, W, {}, {}, closedObligations},
        {ctl::OptMermas, 1, {}, W, {}, {}, listControls(ctl::cmdMermas, ctl::grdMermas, true)},
        {ctl::OptMermas, 0, {}, W, {}, {}, listControls(ctl::cmdMermas, ctl::grdMermas, false)},
        {ctl::OptDesmedros,
         1,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdDesmedros, ctl::grdDesmedros, true)},
        {ctl::OptDesmedros,
         0,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdDesmedros, ctl::grdDesmedros, false)},
        {ctl::OptRegalias,
         1,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdRegalias, ctl::grdRegalias, true)},
        {ctl::OptRegalias,
         0,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdRegalias, ctl::grdRegalias, false)},
        {ctl::OptPerdidaExtraord,
         1,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdPerdidasExtraord, ctl::grdPerdidasExtraord, true)},
        {ctl::OptPerdidaExtraord,
         0,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdPerdidasExtraord, ctl::grdPerdidasExtraord, false)},
        {ctl::OptOperFinAdmin,
         1,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdOperAdminis, ctl::grdOperAdministradas, true)},
        {ctl::OptOperFinAdmin,
         0,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdOperAdminis, ctl::grdOperAdministradas, false)},
        {ctl::OptOperAdminFin,
         1,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdAdministradorOper, ctl::grdAdmistOperaciones, true)},
        {ctl::OptOperAdminFin,
         0,
         {},
         W,
         {},
         {},
         listControls(ctl::cmdAdministradorOper, ctl::grdAdmistOperaciones, false)},
    };
}

// A form without database with only these handlers installed.
class Topics : public test::FormFixture {
protected:
    // Only the topic handlers are installed, so no other handler reacts to what these tests
    // change.
    void SetUp() override { FrmQZNTopics::install(form); }
    // Lets a test call a handler directly, without going through an option pair's selection.
    FrmQZNTopics topics{form};
};

// Each case builds a fresh model with its own messages and utilities and no database, so neither
// the boxes nor the messages of one case reach the next.
TEST_F(Topics, EachAnswerOpensClosesAndClears) {
    for (const TopicCase& c : topicCases()) {
        SCOPED_TRACE(c.option.toStdString() + "(" + std::to_string(c.answer) + ")");
        ScriptedMessages caseMessages;
        cUtilitarios caseUtil{caseMessages};
        FrmQZNModel f = returnFormModel({nullptr, &caseMessages, &caseUtil});
        FrmQZNTopics::install(f);
        BoxStore& b = f.boxes();
        ControlRegistry& cs = f.controls();
        // Each box to be opened starts closed and holding "7", so the check can tell that the
        // answer opened it and kept the text.
        for (const int n : c.open) {
            b.setText(n, "7");
            b.close(n, false);
        }
        // Each box to be closed starts open and holding "7", so only the answer can close it, grey
        // it and empty it.
        for (const int n : c.closed) {
            b.setText(n, "7");
            b.open(n);
        }
        // Each tab flag starts at the opposite of its expected value, so a handler that leaves it
        // alone fails the check.
        for (const TabFlag& t : c.tabs) {
            TabState& tabs = cs.tabs(t.tabs);
            (t.visibleFlag ? tabs.visible : tabs.enabled)[t.tab] = !t.value;
        }
        // Each named control starts at the opposite of its expected state, for the same reason.
        for (const auto& [control, enabled] : c.enabled) {
            setEnabled(cs, control, !enabled);
        }

        // Cleared after the setup writes, so the final check sees only what the answer itself
        // marks.
        f.AlgunCambio = false; // the texts written above
        // The other answer first, so that selecting this one runs its handler.
        OptionPair& pair = cs.option(c.option);
        pair.preset(1 - c.answer);
        pair.select(c.answer);

        for (const int n : c.open) {
            EXPECT_TRUE(b.box(n).enabled) << "box " << n;
            EXPECT_EQ(b.box(n).color, c.openColor) << "box " << n;
            EXPECT_EQ(b.text(n), "7") << "box " << n; // a Yes keeps the text
        }
        for (const int n : c.closed) {
            EXPECT_FALSE(b.box(n).enabled) << "box " << n;
            EXPECT_EQ(b.box(n).color, BoxColor::Grey) << "box " << n;
            EXPECT_EQ(b.text(n), "") << "box " << n;
        }
        for (const TabFlag& t : c.tabs) {
            // Reads the tab state through the const overload of tabs().
            const TabState& tabs = std::as_const(cs).tabs(t.tabs);
            EXPECT_EQ(t.visibleFlag ? tabs.isVisible(t.tab) : tabs.isEnabled(t.tab), t.value)
                << t.tabs << " tab " << t.tab << (t.visibleFlag ? " visible" : " enabled");
        }
        for (const auto& [control, enabled] : c.enabled) {
            EXPECT_EQ(isEnabled(cs, control), enabled) << control.toStdString();
        }
        // No topic of the table shows a message for either answer.
        EXPECT_TRUE(caseMessages.shown().empty());
        // The reorganisation and the extraordinary losses mark the return
        // changed; otherwise only an emptied box does (its change handling).
        const bool marks = QString(c.option) == ctl::OptReorganizacion ||
                           QString(c.option) == ctl::OptPerdidaExtraord || !c.closed.empty();
        EXPECT_EQ(f.AlgunCambio, marks);
    }
}

// The handled pairs must end up with a callable onClick once the handlers are installed.
TEST_F(Topics, HandlersInstalledOnTheirPairs) {
    for (const QLatin1StringView option :
         {ctl::OptActEco, ctl::OptAlquileres, ctl::OptArrastre2005, ctl::OptContMonExt,
          ctl::OptDesmedros, ctl::OptDonaciones, ctl::OptHidrocarburos, ctl::OptIngAnual,
          ctl::OptMermas, ctl::OptMineria, ctl::OptOperAdminFin, ctl::OptOperFinAdmin,
          ctl::OptPerdidaExtraord, ctl::OptPTransaccPaisesNBI, ctl::OptPTransfRealizo,
          ctl::OptRegalias, ctl::OptReorganizacion}) {
        // Converting the stored callable to bool tells whether any handler is set.
        EXPECT_TRUE(static_cast<bool>(controls.option(option).onClick)) << option;
    }
    // The foreign-currency returns and the two obligations have no handler.
    for (const QLatin1StringView option :
         {ctl::OptDecPagMonExt, ctl::optPTDesJurInf, ctl::optPTEstudioTec}) {
        EXPECT_FALSE(static_cast<bool>(controls.option(option).onClick)) << option;
    }
}

TEST_F(Topics, HydrocarbonsYesAfterMiningYes) {
    // Both questions start unlocked, so whatever locks them afterwards comes from the answers.
    controls.option(ctl::OptMineria).enabled = {true, true};
    controls.option(ctl::OptHidrocarburos).enabled = {true, true};
    // The benefit answer and box 201 start filled, so the mining Yes can be seen clearing them.
    controls.option(ctl::OptBeneficiosTrib).preset(1);
    boxes.open(201);
    boxes.setText(201, "OTRO");

    controls.option(ctl::OptMineria).select(1);
    // Box 228 gets a text so the hydrocarbons Yes can be seen emptying it.
    boxes.setText(228, "3");
    EXPECT_TRUE(controls.tabs(ctl::SSTab3).isEnabled(4));
    EXPECT_FALSE(controls.tabs(ctl::SSTab3).isEnabled(5));
    EXPECT_FALSE(controls.tabs(ctl::SSTab1).isVisible(2));
    EXPECT_FALSE(controls.tabs(ctl::SSTab1).isVisible(3));
    // A value of -1 means neither element of the pair is selected: the mining Yes takes away the
    // hydrocarbons answer.
    EXPECT_EQ(controls.option(ctl::OptHidrocarburos).value(), -1);
    EXPECT_FALSE(isEnabled(controls, ctl::OptHidrocarburos));
    EXPECT_EQ(controls.option(ctl::OptBeneficiosTrib).value(), -1);
    EXPECT_EQ(boxes.text(201), "");

    // The hydrocarbons question, unlocked again (as the agreements answer does).
    controls.option(ctl::OptHidrocarburos).enabled = {true, true};
    controls.option(ctl::OptHidrocarburos).select(1);
    EXPECT_EQ(boxes.text(228), "");
    EXPECT_FALSE(boxes.box(228).enabled);
    EXPECT_EQ(controls.option(ctl::OptMineria).value(), -1);
    EXPECT_FALSE(isEnabled(controls, ctl::OptMineria));
    EXPECT_FALSE(isEnabled(controls, ctl::Label1[44]));
    EXPECT_FALSE(controls.tabs(ctl::SSTab3).isEnabled(4));
    EXPECT_TRUE(controls.tabs(ctl::SSTab3).isEnabled(5));
    EXPECT_FALSE(controls.tabs(ctl::SSTab1).isVisible(2)); // income tax hidden
    EXPECT_TRUE(controls.tabs(ctl::SSTab1).isVisible(3));  // credits shown
    EXPECT_TRUE(boxes.box(275).enabled);
    EXPECT_EQ(controls.option(ctl::OptBeneficiosTrib).value(), -1);
    EXPECT_FALSE(isEnabled(controls, ctl::OptBeneficiosTrib));
    // -1 means no item of the benefit combo is chosen.
    EXPECT_EQ(controls.combo(ctl::cboBeneficiosTrib).listIndex(), -1);

    // Mining answered Yes again takes the hydrocarbons' answer and boxes away.
    boxes.setText(275, "2");
    controls.option(ctl::OptMineria).enabled = {true, true};
    controls.option(ctl::OptMineria).select(1);
    EXPECT_EQ(controls.option(ctl::OptHidrocarburos).value(), -1);
    EXPECT_EQ(boxes.text(275), "");
    EXPECT_FALSE(boxes.box(275).enabled);
    EXPECT_TRUE(controls.tabs(ctl::SSTab3).isEnabled(4));
    EXPECT_FALSE(controls.tabs(ctl::SSTab3).isEnabled(5));

    // Mining No shows both tabs again.
    controls.option(ctl::OptMineria).select(0);
    EXPECT_TRUE(controls.tabs(ctl::SSTab1).isVisible(2));
    EXPECT_TRUE(controls.tabs(ctl::SSTab1).isVisible(3));
    EXPECT_FALSE(controls.tabs(ctl::SSTab3).isEnabled(4));
    EXPECT_TRUE(isEnabled(controls, ctl::OptHidrocarburos));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Topics, TransferPricingObligations) {
    OptionPair& related = controls.option(ctl::OptPTransfRealizo);
    OptionPair& lowTax = controls.option(ctl::OptPTransaccPaisesNBI);
    // With only the related-party Yes, the obligations stay closed.
    related.select(1); // the low-tax question still unanswered
    EXPECT_FALSE(isEnabled(controls, ctl::optPTDesJurInf));
    EXPECT_FALSE(isEnabled(controls, ctl::optPTEstudioTec));

    // Related-party Yes together with low-tax No is the one combination that opens both
    // obligations and their labels.
    lowTax.select(0);
    EXPECT_TRUE(isEnabled(controls, ctl::optPTDesJurInf));
    EXPECT_TRUE(isEnabled(controls, ctl::optPTEstudioTec));
    EXPECT_TRUE(isEnabled(controls, ctl::Label1[35]));
    EXPECT_TRUE(isEnabled(controls, ctl::Label1[71]));
    // The declaration question has three choices, so index 2 below is a valid answer.
    EXPECT_EQ(controls.option(ctl::optPTDesJurInf).count(), 3);
    controls.option(ctl::optPTDesJurInf).select(2);
    controls.option(ctl::optPTEstudioTec).select(0);

    // Opening again keeps the answers.
    topics.OptPTransfRealizo_Click(1);
    EXPECT_EQ(controls.option(ctl::optPTDesJurInf).value(), 2);
    EXPECT_EQ(controls.option(ctl::optPTEstudioTec).value(), 0);
    // The related-party No closes and clears them; its Yes opens them empty.
    related.select(0);
    EXPECT_FALSE(isEnabled(controls, ctl::optPTDesJurInf));
    EXPECT_EQ(controls.option(ctl::optPTDesJurInf).value(), -1);
    related.select(1);
    EXPECT_TRUE(isEnabled(controls, ctl::optPTDesJurInf));
    EXPECT_EQ(controls.option(ctl::optPTDesJurInf).value(), -1);
    // The low-tax Yes closes and clears them.
    controls.option(ctl::optPTDesJurInf).select(1);
    controls.option(ctl::optPTEstudioTec).select(1);
    lowTax.select(1);
    EXPECT_FALSE(isEnabled(controls, ctl::optPTDesJurInf));
    EXPECT_FALSE(isEnabled(controls, ctl::optPTEstudioTec));
    EXPECT_EQ(controls.option(ctl::optPTDesJurInf).value(), -1);
    EXPECT_EQ(controls.option(ctl::optPTEstudioTec).value(), -1);
}

// The No closes and unanswers the dependent question. An answer set while it is closed survives
// the next Yes, which only reopens it.
TEST_F(Topics, ForeignCurrencyReturnsFollowForeignCurrencyAccounting) {
    controls.option(ctl::OptContMonExt).select(1);
    EXPECT_TRUE(isEnabled(controls, ctl::OptDecPagMonExt));
    controls.option(ctl::OptDecPagMonExt).select(1);
    controls.option(ctl::OptContMonExt).select(0);
    EXPECT_FALSE(isEnabled(controls, ctl::OptDecPagMonExt));
    EXPECT_EQ(controls.option(ctl::OptDecPagMonExt).value(), -1);
    controls.option(ctl::OptDecPagMonExt).preset(0);
    controls.option(ctl::OptContMonExt).select(1);
    EXPECT_TRUE(isEnabled(controls, ctl::OptDecPagMonExt));
    EXPECT_EQ(controls.option(ctl::OptDecPagMonExt).value(), 0); // kept
}

// After a No the Yes reopens box 215 white and empty, not with the amount typed before.
TEST_F(Topics, JointVentureIncomeEmptiedByNoAndOpenedEmptyByYes) {
    OptionPair& income = controls.option(ctl::OptIngAnual);
    income.select(1);
    boxes.setText(215, "120,000");
    income.select(0);
    EXPECT_EQ(boxes.text(215), "");
    income.select(1);
    EXPECT_TRUE(boxes.box(215).enabled);
    EXPECT_EQ(boxes.box(215).color, BoxColor::White);
    EXPECT_EQ(boxes.text(215), "");
}

// Each answer only shows an information message: 1 names system B, 0 names system A. Neither marks
// the return changed, and no message appears while loading.
TEST_F(Topics, LossCarryForwardChoiceTellsTheSystemOnly) {
    OptionPair& system = controls.option(ctl::OptArrastre2005);
    system.select(1);
    system.select(0);
    ASSERT_EQ(messages.shown().size(), 2u);
    const MessageBox b{"Usted está optando por el sistema de arrastre B", form.caption, Buttons::Ok,
                       Icon::Information, 0};
    EXPECT_EQ(messages.shown()[0], b);
    EXPECT_EQ(messages.shown()[1].text, "Usted está optando por el sistema de arrastre A");
    EXPECT_FALSE(form.AlgunCambio);

    form.bCargando = true;
    system.select(1);
    EXPECT_EQ(messages.shown().size(), 2u); // none while loading
}

TEST_F(Topics, DonationsNoDropsTheStoredBoxesAtTheNextSave) {
    OptionPair& donations = controls.option(ctl::OptDonaciones);
    // A range recorded by another answer, placed first, to show that the No only appends its own
    // ranges and the Yes removes only those.
    form.dropStoredBoxes(800, 801); // another answer's drop stays as it is
    donations.select(1);
    boxes.setText(227, "(5,000)");
    donations.select(0);
    EXPECT_EQ(boxes.text(227), "");
    EXPECT_FALSE(boxes.box(227).enabled);
    // The drop is a list of box ranges, kept in the order they were recorded: 800 to 801, then 250
    // to 264 and 510 to 519 from the No.
    const std::vector<std::pair<int, int>> dropped{{800, 801}, {250, 264}, {510, 519}};
    EXPECT_EQ(form.droppedBoxes(), dropped);
    // Called again by another answer: recorded once.
    topics.OptDonaciones_Click(0);
    EXPECT_EQ(form.droppedBoxes(), dropped);
    // A Yes takes the drop back: the stored boxes stay unless No is saved.
    donations.select(1);
    EXPECT_EQ(form.droppedBoxes(), (std::vector<std::pair<int, int>>{{800, 801}}));
    EXPECT_TRUE(messages.shown().empty());
}

// The first pass loads, the second opens a sent copy. Either way the No closes box 227 but records
// no drop.
TEST_F(Topics, DonationsNoDropsNothingWhileLoadingOrOnASentCopy) {
    for (const bool loading : {true, false}) {
        form.bCargando = loading;
        form.bHistorico = !loading;
        boxes.setText(227, "(5,000)");
        boxes.open(227);
        topics.OptDonaciones_Click(0);
        EXPECT_TRUE(form.droppedBoxes().empty()) << loading;
        EXPECT_FALSE(boxes.box(227).enabled) << loading;
    }
    // While loading the stored text stays; the closed box shows it.
    form.bHistorico = false;
    form.bCargando = true;
    boxes.setText(227, "(5,000)");
    topics.OptDonaciones_Click(0);
    EXPECT_EQ(boxes.text(227), "(5,000)");
}

// While loading, every topic is preset to Yes and then answered No, and three Yes handlers are
// called directly. None of them may empty a box, reset the reorganisation fields, ask, drop or
// mark the return changed.
TEST_F(Topics, WhileLoadingNoAnswerEmptiesOrMarksAnything) {
    form.bCargando = true;
    for (const int n : {215, 227, 228, 275, 276, 277, 278, 201}) {
        boxes.setText(n, "9");
    }
    controls.setFieldText(ctl::mkeFechaReorganiza, "15/03/2006");
    controls.combo(ctl::cboTipoReorganizacion).addItem("Fusión");
    controls.combo(ctl::cboTipoReorganizacion).setListIndex(0);
    for (const QLatin1StringView option :
         {ctl::OptIngAnual, ctl::OptDonaciones, ctl::OptReorganizacion, ctl::OptMineria,
          ctl::OptHidrocarburos, ctl::OptMermas, ctl::OptDesmedros, ctl::OptRegalias,
          ctl::OptPerdidaExtraord, ctl::OptOperFinAdmin, ctl::OptOperAdminFin,
          ctl::OptArrastre2005}) {
        controls.option(option).preset(1);
        controls.option(option).select(0);
    }
    topics.OptMineria_Click(1);
    topics.OptPerdidaExtraord_Click(1);
    topics.OptReorganizacion_Click(1);
    for (const int n : {215, 227, 228, 275, 276, 277, 278, 201}) {
        EXPECT_EQ(boxes.text(n), "9") << "box " << n;
    }
    EXPECT_EQ(controls.field(ctl::mkeFechaReorganiza).text, "15/03/2006");
    EXPECT_EQ(controls.combo(ctl::cboTipoReorganizacion).listIndex(), 0);
    EXPECT_FALSE(form.AlgunCambio);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(form.droppedBoxes().empty());
    // A list's No while loading leaves its buttons as they are.
    EXPECT_FALSE(controls.frame(ctl::cmdMermas[0]).enabled);
    // The first Mermas button starts disabled; it is enabled by hand so the No can be seen leaving
    // it as it is.
    controls.frame(ctl::cmdMermas[0]).enabled = true;
    topics.OptMermas_Click(0);
    EXPECT_TRUE(controls.frame(ctl::cmdMermas[0]).enabled);
}

// --- Over a database --------------------------------------------------------------------------

// A stored return with rows in every list a topic governs (two of the
// operations administered for the company, one administered for others);
// every list topic answered Yes; the tax its save stored (none without income).
void storeListRowsAndAnswers(db::Database& db) {
    // Every list topic is answered Yes with the value "1", so the opening enables each list and a
    // No afterwards has rows to ask about.
    for (const auto& [box, answer] :
         {std::pair{"874", "1"}, std::pair{"873", "1"}, std::pair{"875", "1"},
          std::pair{"827", "1"}, std::pair{"218", "1"}, std::pair{"219", "1"},
          std::pair{"113", "0"}}) {
        insertBox(db, box, answer);
    }
    // Each row goes to a final table; the opening copies them into the working TMP tables that the
    // topics delete from.
    insertFamilyRow(db, "FMBWMERMAS", kRuc, 1);
    insertFamilyRow(db, "FMBWMERMAS", kRuc, 2);
    insertFamilyRow(db, "FMBWDESMEDROS", kRuc, 1);
    insertFamilyRow(db, "FMBWREGALIAS", kRuc, 1);
    insertFamilyRow(db, "FMBWPEREXTRA", kRuc, 1);
    insertFamilyRow(db, "FMBWOPERFIN", kRuc, 1);                       // kind 1
    insertFamilyRow(db, "FMBWOPERFIN", kRuc, 1, {{"correl_cont", 7}}); // kind 1
    insertFamilyRow(db, "FMBWOPERFIN", kRuc, 2);                       // kind 2
    insertFamilyRow(db, "FMBWALQUILER", kRuc, 1);
}

// The working rows: per table, and the financial operations per kind.
std::map<QString, int> countWorkingRows(test::ReturnWorld& world) {
    // Seven keys: the five working tables by name, plus TMPFMBWOPERFIN split by ind_tipo_oper into
    // "OPERFIN kind 1" and "OPERFIN kind 2". The expected maps in the tests must use these same
    // strings.
    std::map<QString, int> counts;
    for (const char* table : {"TMPFMBWMERMAS", "TMPFMBWDESMEDROS", "TMPFMBWREGALIAS",
                              "TMPFMBWPEREXTRA", "TMPFMBWALQUILER"}) {
        counts[table] = world.count(table);
    }
    for (const int kind : {1, 2}) {
        counts[QStringLiteral("OPERFIN kind %1").arg(kind)] =
            world.db()
                .scalar("SELECT count(*) FROM TMPFMBWOPERFIN WHERE ind_tipo_oper = ?", {kind})
                .toInt();
    }
    return counts;
}

class TopicsOverDatabase : public test::OpeningFixture {
protected:
    void SetUp() override { installFrmQZNHandlers(form); }
    // The fixture itself is passed as the world, so the counts read the fixture's own database.
    std::map<QString, int> workingCounts() { return countWorkingRows(*this); }
};

// A list topic answered No and confirmed: the rows that remain in every
// working table afterwards.
struct ListNoCase {
    // The pair answered No.
    QString option;
    // The grid of the list, used to look up the list's rows and its frame state.
    QString grid;
    ctl::ControlArray buttons;
    const char* confirmation;
    // The expected result of countWorkingRows after the confirmed No.
    std::map<QString, int> remaining;
};

// Each case works in a fresh world, so one topic's deletes never lower the counts another case
// expects. For example, OperFinAdmin leaves kind 1 at 0 and kind 2 at 1, while OperAdminFin does
// the reverse.
TEST_F(TopicsOverDatabase, ListNoConfirmedDeletesOnlyThatTopicsRows) {
    const std::vector<ListNoCase> cases{
        {ctl::OptMermas,
         ctl::grdMermas,
         ctl::cmdMermas,
         "Usted tiene registrado detalle de Mermas. Si selecciona NO se eliminarán los registros. "
         "¿Desea continuar?",
         {{"TMPFMBWMERMAS", 0},
          {"TMPFMBWDESMEDROS", 1},
          {"TMPFMBWREGALIAS", 1},
          {"TMPFMBWPEREXTRA", 1},
          {"TMPFMBWALQUILER", 1},
          {"OPERFIN kind 1", 2},
          {"OPERFIN kind 2", 1}}},
        {ctl::OptDesmedros,
         ctl::grdDesmedros,
         ctl::cmdDesmedros,
         "Usted tiene registrado detalle de Desmedros. Si selecciona NO se eliminarán los "
         "registros. ¿Desea continuar?",
         {{"TMPFMBWMERMAS", 2},
          {"TMPFMBWDESMEDROS", 0},
          {"TMPFMBWREGALIAS", 1},
          {"TMPFMBWPEREXTRA", 1},
          {"TMPFMBWALQUILER", 1},
          {"OPERFIN kind 1", 2},
          {"OPERFIN kind 2", 1}}},
        {ctl::OptRegalias,
         ctl::grdRegalias,
         ctl::cmdRegalias,
         "Usted tiene registrado detalle de Regalías. Si selecciona NO se eliminarán los "
         "registros. ¿Desea continuar?",
         {{"TMPFMBWMERMAS", 2},
          {"TMPFMBWDESMEDROS", 1},
          {"TMPFMBWREGALIAS", 0},
          {"TMPFMBWPEREXTRA", 1},
          {"TMPFMBWALQUILER", 1},
          {"OPERFIN kind 1", 2},
          {"OPERFIN kind 2", 1}}},
        {ctl::OptPerdidaExtraord,
         ctl::grdPerdidasExtraord,
         ctl::cmdPerdidasExtraord,
         "Usted tiene registrado detalle de Pérdidas Extraordinarias. Si selecciona NO se "
         "eliminarán los registros. ¿Desea continuar?",
         {{"TMPFMBWMERMAS", 2},
          {"TMPFMBWDESMEDROS", 1},
          {"TMPFMBWREGALIAS", 1},
          {"TMPFMBWPEREXTRA", 0},
          {"TMPFMBWALQUILER", 1},
          {"OPERFIN kind 1", 2},
          {"OPERFIN kind 2", 1}}},
        {ctl::OptOperFinAdmin,
         ctl::grdOperAdministradas,
         ctl::cmdOperAdminis,
         "Usted tiene registrado detalle de operaciones. Si selecciona NO se eliminarán los "
         "registros. ¿Desea continuar?",
         {{"TMPFMBWMERMAS", 2},
          {"TMPFMBWDESMEDROS", 1},
          {"TMPFMBWREGALIAS", 1},
          {"TMPFMBWPEREXTRA", 1},
          {"TMPFMBWALQUILER", 1},
          {"OPERFIN kind 1", 0},
          {"OPERFIN kind 2", 1}}},
        {ctl::OptOperAdminFin,
         ctl::grdAdmistOperaciones,
         ctl::cmdAdministradorOper,
         "Usted tiene registrado detalle de operaciones administradas. Si selecciona NO se "
         "eliminarán los registros. ¿Desea continuar?",
         {{"TMPFMBWMERMAS", 2},
          {"TMPFMBWDESMEDROS", 1},
          {"TMPFMBWREGALIAS", 1},
          {"TMPFMBWPEREXTRA", 1},
          {"TMPFMBWALQUILER", 1},
          {"OPERFIN kind 1", 2},
          {"OPERFIN kind 2", 0}}},
    };
    for (const ListNoCase& c : cases) {
        SCOPED_TRACE(c.option);
        test::ReturnWorld world;
        installFrmQZNHandlers(world.form);
        storeListRowsAndAnswers(world.db());
        ASSERT_TRUE(world.openStored());
        ASSERT_TRUE(world.messages.shown().empty());
        ASSERT_GT(world.form.list(c.grid).rowCount(), 0);
        // A snapshot of two final tables, to show later that the confirmed No touched only the
        // working tables.
        const QStringList finalRows = world.rows("SELECT * FROM FMBWMERMAS ORDER BY rowid") +
                                      world.rows("SELECT * FROM FMBWOPERFIN ORDER BY rowid");

        // The scripted answer to the confirmation is Yes, so the rows are deleted.
        world.messages.script({Answer::Yes});
        world.controls.option(c.option).select(0);

        ASSERT_EQ(world.messages.shown().size(), 1u);
        // Exactly one question, with Yes and No buttons and the question icon, titled with the
        // form's caption.
        EXPECT_EQ(world.messages.shown()[0],
                  (MessageBox{QString::fromUtf8(c.confirmation), world.form.caption, Buttons::YesNo,
                              Icon::Question, 0}));
        const std::map<QString, int> counts = countWorkingRows(world);
        EXPECT_EQ(counts, c.remaining);
        EXPECT_EQ(world.form.list(c.grid).rowCount(), 0); // the list shows the table again
        EXPECT_EQ(world.controls.option(c.option).value(), 0);
        for (int i = 0; i <= 2; ++i) {
            EXPECT_FALSE(world.controls.frame(c.buttons[i]).enabled);
        }
        EXPECT_FALSE(world.controls.frame(c.grid).enabled);
        // The final tables change only when the return is saved.
        EXPECT_EQ(world.rows("SELECT * FROM FMBWMERMAS ORDER BY rowid") +
                      world.rows("SELECT * FROM FMBWOPERFIN ORDER BY rowid"),
                  finalRows);
        // The rows deleted are a change of the return, whatever its answer marks.
        EXPECT_TRUE(world.form.AlgunCambio);
    }
}

TEST_F(TopicsOverDatabase, ListNoDeclinedSelectsYesAgainAndKeepsTheRows) {
    storeListRowsAndAnswers(db());
    ASSERT_TRUE(openStored());
    const std::map<QString, int> before = workingCounts();
    EXPECT_EQ(before, (std::map<QString, int>{{"TMPFMBWMERMAS", 2},
                                              {"TMPFMBWDESMEDROS", 1},
                                              {"TMPFMBWREGALIAS", 1},
                                              {"TMPFMBWPEREXTRA", 1},
                                              {"TMPFMBWALQUILER", 1},
                                              {"OPERFIN kind 1", 2},
                                              {"OPERFIN kind 2", 1}}));

    int yesRuns = 0;
    // Wraps the installed handler to count the times it runs with the Yes, still passing each call
    // on to it.
    const auto installed = controls.option(ctl::OptOperAdminFin).onClick;
    controls.option(ctl::OptOperAdminFin).onClick = [&](int index) {
        yesRuns += index == 1 ? 1 : 0;
        installed(index);
    };
    // Declining the confirmation must put the pair back to Yes, run the Yes handler once, keep
    // every working row and leave the list open.
    messages.script({Answer::No});
    controls.option(ctl::OptOperAdminFin).select(0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(controls.option(ctl::OptOperAdminFin).value(), 1); // "Si" again
    EXPECT_EQ(yesRuns, 1);                                       // its Yes ran once
    EXPECT_EQ(workingCounts(), before);
    EXPECT_EQ(form.list(ctl::grdAdmistOperaciones).rowCount(), 1);
    EXPECT_TRUE(controls.frame(ctl::cmdAdministradorOper[2]).enabled);
    EXPECT_TRUE(controls.frame(ctl::grdAdmistOperaciones).enabled);
    // The Yes that runs again for the administered operations does not mark the return changed.
    EXPECT_FALSE(form.AlgunCambio);

    // The extraordinary losses' Yes marks the return changed, also when a
    // declined No runs it again.
    messages.script({Answer::No});
    controls.option(ctl::OptPerdidaExtraord).select(0);
    EXPECT_EQ(controls.option(ctl::OptPerdidaExtraord).value(), 1);
    EXPECT_EQ(workingCounts(), before);
    EXPECT_TRUE(form.AlgunCambio);
}

// The stored "1" in box 875 answers Regalias Yes with no rows behind it, so the No closes the list
// without asking and without marking anything.
TEST_F(TopicsOverDatabase, ListNoOnAnEmptyListAsksNothing) {
    insertBox(db(), "875", "1");
    insertBox(db(), "113", "0");
    ASSERT_TRUE(openStored());
    EXPECT_TRUE(controls.frame(ctl::cmdRegalias[0]).enabled);
    controls.option(ctl::OptRegalias).select(0);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(controls.frame(ctl::cmdRegalias[0]).enabled);
    EXPECT_FALSE(controls.frame(ctl::grdRegalias).enabled);
    EXPECT_FALSE(form.AlgunCambio);
}

TEST_F(TopicsOverDatabase, ARefusedDeleteKeepsTheRowsAndTheYes) {
    storeListRowsAndAnswers(db());
    ASSERT_TRUE(openStored());
    // The trigger makes every delete from TMPFMBWREGALIAS fail.
    db().execute("CREATE TRIGGER keep BEFORE DELETE ON TMPFMBWREGALIAS "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    messages.script({Answer::Yes});
    controls.option(ctl::OptRegalias).select(0);
    // Two messages: the confirmation, then the error of the failed statement. Rows, the Yes answer
    // and the buttons all stay.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[1].text.startsWith("Error Número : ")) << messages.shown()[1].text;
    EXPECT_EQ(messages.shown()[1].title, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(count("TMPFMBWREGALIAS"), 1);
    EXPECT_EQ(form.list(ctl::grdRegalias).rowCount(), 1);
    EXPECT_EQ(controls.option(ctl::OptRegalias).value(), 1);
    EXPECT_TRUE(controls.frame(ctl::cmdRegalias[0]).enabled);
}

// When the delete removes nothing, the rows still shown keep the Yes answer and the list stays
// open.
TEST_F(TopicsOverDatabase, RowsOutsideTheReturnsKeyKeepTheYes) {
    storeListRowsAndAnswers(db());
    ASSERT_TRUE(openStored());
    form.sRuc = test::kOtherRuc; // the delete's key matches none of the rows shown
    messages.script({Answer::Yes});
    controls.option(ctl::OptMermas).select(0);
    EXPECT_EQ(count("TMPFMBWMERMAS"), 2);
    EXPECT_EQ(controls.option(ctl::OptMermas).value(), 1);
    EXPECT_TRUE(controls.frame(ctl::cmdMermas[0]).enabled);
}

TEST_F(TopicsOverDatabase, ReorganisationNoEmptiesItsWorkingRowsWithoutAsking) {
    insertBox(db(), "823", "1");
    insertBox(db(), "278", "12000");
    // Two working rows belong to box 278 and one to box 999; the No must delete only the two of
    // box 278.
    insertFamilyRow(db(), "FMBWDETVAR", kRuc, 1, {{"casilla", "278"}, {"nro_ruc", "20111111111"}});
    insertFamilyRow(db(), "FMBWDETVAR", kRuc, 2, {{"casilla", "278"}, {"nro_ruc", "20222222222"}});
    insertFamilyRow(db(), "FMBWDETVAR", kRuc, 3, {{"casilla", "999"}, {"nro_ruc", "20333333333"}});
    ASSERT_TRUE(openStored());
    EXPECT_EQ(count("TMPFMBWDETVAR"), 3);
    controls.combo(ctl::cboTipoReorganizacion).addItem("Fusión");
    controls.combo(ctl::cboTipoReorganizacion).setListIndex(0);
    controls.setFieldText(ctl::mkeFechaReorganiza, "15/03/2006");

    controls.option(ctl::OptReorganizacion).select(0);
    EXPECT_TRUE(messages.shown().empty());
    // The one remaining row is read as "casilla|nro_ruc".
    EXPECT_EQ(rows("SELECT casilla, nro_ruc FROM TMPFMBWDETVAR"), QStringList{"999|20333333333"});
    EXPECT_EQ(count("FMBWDETVAR"), 3); // until the save
    EXPECT_EQ(boxes.text(278), "");
    EXPECT_FALSE(boxes.box(278).enabled);
    // The date field goes back to its empty mask and the combo loses its choice.
    EXPECT_EQ(controls.field(ctl::mkeFechaReorganiza).text, "__/__/____");
    EXPECT_EQ(controls.combo(ctl::cboTipoReorganizacion).listIndex(), -1);
    EXPECT_TRUE(form.AlgunCambio);

    // Yes opens them again as they are.
    form.AlgunCambio = false;
    // The Yes reopens box 278 in cyan and enables the date again, still empty, and marks the
    // return changed once more.
    controls.option(ctl::OptReorganizacion).select(1);
    EXPECT_TRUE(boxes.box(278).enabled);
    EXPECT_EQ(boxes.box(278).color, BoxColor::Cyan);
    EXPECT_TRUE(controls.field(ctl::mkeFechaReorganiza).enabled);
    EXPECT_EQ(controls.field(ctl::mkeFechaReorganiza).text, "__/__/____");
    EXPECT_TRUE(form.AlgunCambio);
}

// An opening restores every answer through these handlers while it loads:
// answers No over lists that hold rows, donations No over stored donation
// boxes, reorganisation No over its working rows, mining Yes, system B.
TEST_F(TopicsOverDatabase, AnOpeningNeverAsksNorDeletes) {
    // The stored answers: each list topic answered "0" except one answered "1", donation and
    // reorganisation boxes with amounts behind a "0" answer, and box 228 holding "3".
    for (const auto& [box, answer] :
         {std::pair{"874", "0"}, std::pair{"873", "0"}, std::pair{"875", "0"},
          std::pair{"827", "0"}, std::pair{"218", "0"}, std::pair{"219", "1"},
          std::pair{"819", "0"}, std::pair{"227", "5000"}, std::pair{"250", "70"},
          std::pair{"512", "30"}, std::pair{"823", "0"}, std::pair{"278", "12000"},
          std::pair{"822", "1"}, std::pair{"228", "3"}, std::pair{"880", "1"},
          std::pair{"808", "0"}, std::pair{"215", "80000"}, std::pair{"113", "0"}}) {
        insertBox(db(), box, answer);
    }
    insertFamilyRow(db(), "FMBWMERMAS", kRuc, 1);
    insertFamilyRow(db(), "FMBWMERMAS", kRuc, 2);
    insertFamilyRow(db(), "FMBWDESMEDROS", kRuc, 1);
    insertFamilyRow(db(), "FMBWREGALIAS", kRuc, 1);
    insertFamilyRow(db(), "FMBWPEREXTRA", kRuc, 1);
    insertFamilyRow(db(), "FMBWOPERFIN", kRuc, 1);
    insertFamilyRow(db(), "FMBWOPERFIN", kRuc, 1, {{"correl_cont", 7}});
    insertFamilyRow(db(), "FMBWOPERFIN", kRuc, 2);
    insertFamilyRow(db(), "FMBWDETVAR", kRuc, 1, {{"casilla", "278"}});
    // A snapshot of the stored boxes, to show the opening changes none of them.
    const QStringList stored = rows("SELECT * FROM DET ORDER BY rowid");

    ASSERT_TRUE(openStored());

    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(form.AlgunCambio);
    EXPECT_TRUE(form.droppedBoxes().empty());
    EXPECT_EQ(rows("SELECT * FROM DET ORDER BY rowid"), stored);
    // TMPFMBWALQUILER stays empty because no rental row is stored for this return.
    EXPECT_EQ(workingCounts(), (std::map<QString, int>{{"TMPFMBWMERMAS", 2},
                                                       {"TMPFMBWDESMEDROS", 1},
                                                       {"TMPFMBWREGALIAS", 1},
                                                       {"TMPFMBWPEREXTRA", 1},
                                                       {"TMPFMBWALQUILER", 0},
                                                       {"OPERFIN kind 1", 2},
                                                       {"OPERFIN kind 2", 1}}));
    // The reorganisation row survives although its topic opens answered No.
    EXPECT_EQ(count("TMPFMBWDETVAR"), 1);
    // The answers are on the form; the lists answered No keep their design
    // state, the one answered Yes is open.
    EXPECT_EQ(controls.option(ctl::OptMermas).value(), 0);
    EXPECT_FALSE(controls.frame(ctl::cmdMermas[0]).enabled);
    EXPECT_FALSE(controls.frame(ctl::cmdOperAdminis[2]).enabled);
    EXPECT_TRUE(controls.frame(ctl::cmdAdministradorOper[2]).enabled);
    // Closed topics show their stored boxes closed, not emptied.
    EXPECT_FALSE(boxes.box(227).enabled);
    EXPECT_FALSE(boxes.text(227).isEmpty());
    EXPECT_FALSE(boxes.box(278).enabled);
    EXPECT_FALSE(boxes.text(278).isEmpty());
    EXPECT_FALSE(boxes.box(215).enabled);
    EXPECT_FALSE(boxes.text(215).isEmpty());
    // Mining answered Yes.
    EXPECT_TRUE(boxes.box(228).enabled);
    EXPECT_EQ(boxes.text(228), "3");
    EXPECT_TRUE(controls.tabs(ctl::SSTab3).isEnabled(4));
    EXPECT_FALSE(controls.tabs(ctl::SSTab1).isVisible(2));
    EXPECT_FALSE(controls.tabs(ctl::SSTab1).isVisible(3));
    EXPECT_EQ(controls.option(ctl::OptArrastre2005).value(), 1);

    // Once open, the same No asks.
    messages.script({Answer::No});
    // A Yes first, so the No that follows changes the answer and runs its handler. The declined
    // question then keeps both Mermas rows.
    controls.option(ctl::OptMermas).select(1);
    controls.option(ctl::OptMermas).select(0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(count("TMPFMBWMERMAS"), 2);
}

TEST_F(TopicsOverDatabase, ASentCopyOpensWithoutAskingOrDropping) {
    for (const auto& [box, answer] :
         {std::pair{"874", "0"}, std::pair{"819", "0"}, std::pair{"250", "70"}}) {
        // The boxes of the sent copy are stored under "001", apart from the working return.
        insertBox(db(), box, answer, kRuc, "001");
    }
    insertFamilyRow(db(), "HFMBWMERMAS", kRuc, 1, {}, "001");
    // The working return of the same taxpayer also holds box 250, so a drop would show up in DET.
    insertBox(db(), "250", "70"); // the working return of the same taxpayer
    const QStringList det = rows("SELECT * FROM DET ORDER BY rowid");
    ASSERT_TRUE(openSent("001", "0"));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(form.droppedBoxes().empty());
    EXPECT_EQ(rows("SELECT * FROM DET ORDER BY rowid"), det);
    // The one row of the sent copy's H table reaches the working table.
    EXPECT_EQ(count("TMPFMBWMERMAS"), 1);
}

} // namespace
