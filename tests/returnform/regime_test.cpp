// The tax regime questions of the return form: which boxes, lists, questions
// and tabs each answer opens or closes, the rate and tax of box 113 they give,
// and the other topics they answer "No" for.
#include "frm_qzn_rectification.h"
#include "frm_qzn_regime.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace kvr;

namespace {

// The questions of other topics that the regime answers call; their handlers
// are stubs here that record each call.
const QLatin1StringView kOtherTopics[] = {
    ctl::OptReorganizacion, ctl::OptDonaciones, ctl::OptHidrocarburos,
    ctl::OptMineria,        ctl::OptITF,        ctl::OptItan};

using Call = std::pair<QString, int>;
using Calls = std::vector<Call>;

void recordOtherTopics(FrmQZNModel& form, Calls& calls) {
    for (const QLatin1StringView name : kOtherTopics) {
        const QString question = name;
        form.controls().option(question).onClick = [&calls, question](int index) {
            calls.emplace_back(question, index);
        };
    }
}

// The items of a list as the opening fills it: a blank item, then each code
// after its description fitted to 170 characters.
void fillList(ComboState& list, const QStringList& codes) {
    // Clearing first means a list that already holds items is rebuilt rather than appended to, so
    // index 0 is always the blank item and each code's index is fixed.
    list.clear();
    // The blank item at index 0 trims to nothing, so it never matches a code in choose() and is
    // the item choose() falls back to.
    list.addItem(QString(75, u' '));
    for (const QString& code : codes) {
        // Code "3" gives "Descripción 3" padded with spaces to 170 characters, followed by "3".
        // The code is therefore the item's last characters, which is what choose() matches on.
        list.addItem(QStringLiteral("Descripción %1").arg(code).leftJustified(170, u' ') + code);
    }
}

// Selects the first item whose trimmed text ends with the code. For the lists filled here, codes
// "1" and "2" each match exactly one item.
void choose(ComboState& list, const QString& code) {
    for (int i = 0; i < list.count(); ++i) {
        // The isEmpty check is needed because every string ends with the empty string. Without it,
        // choose(list, "") would select the first item rather than fall through to the blank one.
        if (list.items().at(i).trimmed().endsWith(code) && !code.isEmpty()) {
            list.setListIndex(i);
            return;
        }
    }
    // Used both when no item carries the code and, on purpose, with an empty code to deselect a
    // list, as the "then the blank item" cases do.
    list.setListIndex(0); // the blank item
}

// A return form without a database, with the regime handlers installed, the
// other topics recorded, the three lists filled and a taxable income of 10,000.
struct RegimeWorld {
    // Construction follows declaration order. util is built over messages, form is built over
    // both, and controls and boxes are references into form, so these members must stay in this
    // order.
    ScriptedMessages messages;
    cUtilitarios util{messages};
    // The null first member gives a form with no database, so these tests drive the handlers alone
    // and never run the opening of a return.
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    ControlRegistry& controls = form.controls();
    BoxStore& boxes = form.boxes();
    // Receives one (question, index) pair for each call that reaches an other-topic stub, in the
    // order the handlers make them.
    Calls calls;

    // The stubs are recorded after install(), so any handler that install() set on those six
    // questions is replaced and only the calls themselves are observed.
    RegimeWorld() {
        FrmQZNRegime::install(form);
        recordOtherTopics(form, calls);
        fillList(controls.combo(ctl::cboBaseLegalExonera), {"1", "2", "3", "4"});
        fillList(controls.combo(ctl::cboBaseLegalInafecta), {"1", "2", "3", "4", "5", "6"});
        fillList(controls.combo(ctl::cboBeneficiosTrib), {"1", "2", "3", "4", "5", "6", "7", "9"});
        // Box 110 is the base of box 113. At the default rate of 30 it gives 3,000, at 15 it gives
        // 1,500 and at 5 it gives 500.
        boxes.setText(110, "10,000");
        // The flag is reset after setup so that a true value in a test comes from the answers the
        // test gives.
        form.AlgunCambio = false;
    }
    // select() runs the question's click handler. preset() is used instead for preconditions,
    // because it changes the answer without a call: the DomiciledOpens test clears calls before
    // presetting and expects no call for index -1.
    void answer(QLatin1StringView question, int index) { controls.option(question).select(index); }
    // The question is answered Yes before the list choice. Answering Yes with nothing chosen
    // leaves the default rate, as the "none chosen" case shows.
    void benefit(const QString& code) {
        answer(ctl::OptBeneficiosTrib, 1);
        choose(controls.combo(ctl::cboBeneficiosTrib), code);
    }
    // Both buttons must be disabled. A pair with only one button disabled is neither locked nor
    // unlocked.
    bool locked(QLatin1StringView question) {
        const OptionPair& p = controls.option(question);
        return !p.enabled[0] && !p.enabled[1];
    }
    bool unlocked(QLatin1StringView question) {
        const OptionPair& p = controls.option(question);
        return p.enabled[0] && p.enabled[1];
    }
};

enum class Tax { Locked, Typeable };
enum class Tab { Open, Withdrawn };

// One row of the table below. gsTasa is the expected rate text and b113 the expected text of box
// 113, where an empty b113 means the tax is left for the user to type. Boxes in open must be
// enabled and white. Boxes in closed must be disabled, grey and empty. amazon is the expected
// state of tab 3 of SSTab2.
struct RegimeCase {
    const char* name;
    std::function<void(RegimeWorld&)> answers;
    QString gsTasa;
    QString b113;
    Tax state;
    std::vector<int> open;
    std::vector<int> closed;
    Tab amazon;
};

// Each row runs its answers on a fresh RegimeWorld and then checks the rate, box 113 and the
// listed boxes and tab. For example, benefit 3 gives rate 10, so 10,000 × 10% = 1,000, locked.
TEST(Regime, AnswersGiveTheRateTheBoxesAndTheAmazonTab) {
    // clang-format off
    const std::vector<RegimeCase> cases{
        // name, answers, gsTasa, box 113, its state, boxes open, boxes closed, Amazon tab
        {"domiciled, nothing else answered", [](RegimeWorld&) {},
         "30", "3,000", Tax::Typeable, {144}, {201, 216, 222, 224}, Tab::Open},
        {"exonerated", [](RegimeWorld& w) { w.answer(ctl::OptTipoCont, 1); },
         "0", "0", Tax::Locked, {}, {201, 216, 222, 224}, Tab::Withdrawn},
        {"exonerated, legal base Otros (4)", [](RegimeWorld& w) {
             w.answer(ctl::OptTipoCont, 1);
             choose(w.controls.combo(ctl::cboBaseLegalExonera), "4"); },
         "0", "0", Tax::Locked, {216}, {201, 222, 224}, Tab::Withdrawn},
        {"exonerated, legal base 2", [](RegimeWorld& w) {
             w.answer(ctl::OptTipoCont, 1);
             choose(w.controls.combo(ctl::cboBaseLegalExonera), "2"); },
         "0", "0", Tax::Locked, {}, {201, 216, 222, 224}, Tab::Withdrawn},
        {"exonerated, then No", [](RegimeWorld& w) {
             // After Yes then No, the rate and tax return to 30 and 3,000, but the row expects box
             // 113 to stay locked rather than typeable.
             w.answer(ctl::OptTipoCont, 1);
             w.answer(ctl::OptTipoCont, 0); },
         "30", "3,000", Tax::Locked, {}, {201, 216, 222, 224}, Tab::Withdrawn},
        {"non-taxable", [](RegimeWorld& w) { w.answer(ctl::OptInafectacion, 1); },
         "0", "0", Tax::Locked, {}, {144, 201, 215, 216, 222, 224, 289, 290, 291}, Tab::Withdrawn},
        {"non-taxable, legal base Otros (6)", [](RegimeWorld& w) {
             w.answer(ctl::OptInafectacion, 1);
             choose(w.controls.combo(ctl::cboBaseLegalInafecta), "6"); },
         "0", "0", Tax::Locked, {222}, {144, 201, 216, 224}, Tab::Withdrawn},
        {"non-taxable, then No", [](RegimeWorld& w) {
             w.answer(ctl::OptInafectacion, 1);
             w.answer(ctl::OptInafectacion, 0); },
         "30", "3,000", Tax::Locked, {144, 289, 290, 291}, {201, 216, 222, 224}, Tab::Withdrawn},
        {"benefit 1", [](RegimeWorld& w) { w.benefit("1"); },
         "15", "1,500", Tax::Locked, {}, {201}, Tab::Withdrawn},
        {"benefit 2", [](RegimeWorld& w) { w.benefit("2"); },
         "15", "1,500", Tax::Locked, {}, {201}, Tab::Withdrawn},
        {"benefit 3", [](RegimeWorld& w) { w.benefit("3"); },
         "10", "1,000", Tax::Locked, {}, {201}, Tab::Open},
        {"benefit 4", [](RegimeWorld& w) { w.benefit("4"); },
         "30", "3,000", Tax::Typeable, {}, {201}, Tab::Open},
        {"benefit Otros (9): the user types the tax", [](RegimeWorld& w) { w.benefit("9"); },
         "30", "3,000", Tax::Typeable, {201}, {}, Tab::Open},
        {"benefit Otros, then the blank item", [](RegimeWorld& w) {
             w.benefit("9");
             // The blank item deselects the Otros benefit, so box 201 closes again while the rate
             // stays at 30.
             choose(w.controls.combo(ctl::cboBeneficiosTrib), ""); },
         "30", "3,000", Tax::Typeable, {}, {201}, Tab::Open},
        {"benefit 1, then Yes applied again", [](RegimeWorld& w) {
             w.benefit("1");
             // The handler is called directly with 1 a second time, so the row checks that
             // reapplying Yes keeps the chosen benefit's rate of 15.
             FrmQZNRegime(w.form).OptBeneficiosTrib_Click(1); },
         "15", "1,500", Tax::Locked, {}, {201}, Tab::Withdrawn},
        {"benefit answered Yes, none chosen", [](RegimeWorld& w) { w.answer(ctl::OptBeneficiosTrib, 1); },
         "30", "3,000", Tax::Typeable, {}, {201}, Tab::Open},
        {"benefit answered No", [](RegimeWorld& w) { w.answer(ctl::OptBeneficiosTrib, 0); },
         "30", "3,000", Tax::Typeable, {}, {201}, Tab::Open},
        {"agreements: the tax is the user's", [](RegimeWorld& w) { w.answer(ctl::OptConvEstab, 1); },
         "30", "", Tax::Typeable, {224}, {201}, Tab::Withdrawn},
        {"agreements, exonerated first", [](RegimeWorld& w) {
             w.answer(ctl::OptTipoCont, 1);
             // Exoneration locks the agreement question (see the exonerated test below), so its
             // handler is called directly. The exonerated rate of 0 then wins over the agreement.
             FrmQZNRegime(w.form).OptConvEstab_Click(1); },
         "0", "0", Tax::Locked, {224}, {201}, Tab::Withdrawn},
        {"agreements, then No: box 113 follows the answers again", [](RegimeWorld& w) {
             w.answer(ctl::OptConvEstab, 1);
             w.answer(ctl::OptConvEstab, 0); },
         "30", "3,000", Tax::Typeable, {}, {201, 224}, Tab::Open},
        {"agreements, then No, then benefit Yes: no Otros box before a benefit is chosen",
         [](RegimeWorld& w) {
             w.answer(ctl::OptConvEstab, 1);
             w.answer(ctl::OptConvEstab, 0);
             w.answer(ctl::OptBeneficiosTrib, 1); },
         "30", "3,000", Tax::Typeable, {}, {201, 224}, Tab::Open},
        {"agreements, then No, then benefit 1: box 201 stays closed", [](RegimeWorld& w) {
             w.answer(ctl::OptConvEstab, 1);
             w.answer(ctl::OptConvEstab, 0);
             w.benefit("1"); },
         "15", "1,500", Tax::Locked, {}, {201, 224}, Tab::Withdrawn},
        {"agreements deselected by the non-taxable No: box 113 follows the answers",
         [](RegimeWorld& w) {
             w.answer(ctl::OptTipoCont, 1);
             w.answer(ctl::OptTipoCont, 0);
             w.answer(ctl::OptConvEstab, 1);
             // A typed tax of 5,000 is placed under the agreement. The row expects the non-taxable
             // No to replace it with the computed 3,000.
             w.boxes.setText(113, "5,000");
             w.answer(ctl::OptInafectacion, 0); },
         "30", "3,000", Tax::Typeable, {}, {201, 222}, Tab::Withdrawn},
        {"not domiciled: the tax is the user's", [](RegimeWorld& w) { w.answer(ctl::OptDomiciliado, 0); },
         "30", "", Tax::Typeable, {}, {201, 216, 224}, Tab::Withdrawn},
        {"Amazon zone 2 with the fiscal domicile there", [](RegimeWorld& w) {
             w.answer(ctl::OptUbicAmazonia, 1);
             w.answer(ctl::OptDomFiscal, 1);
             w.answer(ctl::OptZona, 1);
             // Benefit No is answered last. Domiciled with No to the regime questions is the
             // situation in which the Amazon tab is offered and the Amazon rate of 5 applies.
             w.answer(ctl::OptBeneficiosTrib, 0); },
         "5", "500", Tax::Locked, {}, {201}, Tab::Open},
        {"Amazon zone 1, law answered Yes", [](RegimeWorld& w) {
             w.answer(ctl::OptLeyAmazonia, 1);
             w.answer(ctl::OptDomFiscal, 1);
             w.answer(ctl::OptZona, 0);
             w.answer(ctl::OptBeneficiosTrib, 0); },
         "10", "1,000", Tax::Locked, {}, {201}, Tab::Open},
        {"Amazon questions both No", [](RegimeWorld& w) {
             w.answer(ctl::OptLeyAmazonia, 0);
             w.answer(ctl::OptUbicAmazonia, 0);
             w.answer(ctl::OptBeneficiosTrib, 0); },
         "30", "3,000", Tax::Locked, {}, {201}, Tab::Open},
        {"benefit 2 before the Amazon zone", [](RegimeWorld& w) {
             w.answer(ctl::OptUbicAmazonia, 1);
             w.answer(ctl::OptDomFiscal, 1);
             w.answer(ctl::OptZona, 1);
             w.benefit("2"); },
         "15", "1,500", Tax::Locked, {}, {201}, Tab::Withdrawn},
    };
    // clang-format on
    for (const RegimeCase& c : cases) {
        // Tags any failure below with the row's name, because all rows run inside one test.
        SCOPED_TRACE(c.name);
        // A fresh world per row, so no answer, box text or tab state carries over from the
        // previous row.
        RegimeWorld w;
        c.answers(w);
        EXPECT_EQ(w.form.gsTasa, c.gsTasa);
        EXPECT_EQ(w.boxes.text(113), c.b113);
        const Box& tax = std::as_const(w.boxes).box(113);
        // Box 113 stays enabled in every row. Locked and typeable differ only in the locked flag
        // and the colour.
        EXPECT_TRUE(tax.enabled);
        EXPECT_EQ(tax.locked, c.state == Tax::Locked);
        EXPECT_EQ(tax.color, c.state == Tax::Locked ? BoxColor::Grey : BoxColor::White);
        for (const int n : c.open) {
            const Box& b = std::as_const(w.boxes).box(n);
            EXPECT_TRUE(b.enabled) << "box " << n;
            EXPECT_EQ(b.color, BoxColor::White) << "box " << n;
        }
        for (const int n : c.closed) {
            const Box& b = std::as_const(w.boxes).box(n);
            EXPECT_FALSE(b.enabled) << "box " << n;
            EXPECT_EQ(b.color, BoxColor::Grey) << "box " << n;
            // A closed box must also lose its text, not only be greyed.
            EXPECT_EQ(b.text, "") << "box " << n;
        }
        const TabState& identification = std::as_const(w.controls).tabs(ctl::SSTab2);
        const bool open = c.amazon == Tab::Open;
        // The Amazon tab must be both enabled and visible when offered, and both disabled and
        // hidden when withdrawn.
        EXPECT_EQ(identification.isEnabled(3), open);
        EXPECT_EQ(identification.isVisible(3), open);
    }
}

// A question that another answer leaves unanswered no longer holds its
// former answer: the rate of box 113 reads the answers the form shows.
TEST(Regime, AQuestionLeftUnansweredLosesItsAnswerText) {
    RegimeWorld w;
    w.answer(ctl::OptConvEstab, 1);
    // The rest of this test reads how this stored "1" changes, so it stops here if the agreement
    // answer was never stored.
    ASSERT_EQ(w.form.storedAnswer(804), "1");
    // Exoneration leaves the agreement and non-taxable questions unanswered, so their stored
    // answers 804 and 217 become empty.
    w.answer(ctl::OptTipoCont, 1);
    EXPECT_EQ(w.form.storedAnswer(804), "");
    EXPECT_EQ(w.form.storedAnswer(217), "");
    w.answer(ctl::OptTipoCont, 0);
    EXPECT_EQ(w.form.storedAnswer(803), "0");
    // Non-taxable Yes leaves the exoneration question unanswered, clearing the "0" just stored in
    // 803.
    w.answer(ctl::OptInafectacion, 1);
    EXPECT_EQ(w.form.storedAnswer(803), "");
    EXPECT_EQ(w.form.storedAnswer(217), "1");
    // Not domiciled: the exoneration and agreement questions lose theirs.
    RegimeWorld n;
    n.answer(ctl::OptConvEstab, 1);
    // Not domiciled stores "0" in 807 and empties 803 and 804.
    n.answer(ctl::OptDomiciliado, 0);
    EXPECT_EQ(n.form.storedAnswer(804), "");
    EXPECT_EQ(n.form.storedAnswer(803), "");
    EXPECT_EQ(n.form.storedAnswer(807), "0");
}

TEST(Regime, ExoneratedAnswersNoForTheRegimeQuestionsAndTheTopicsItExcludes) {
    RegimeWorld w;
    w.answer(ctl::OptTipoCont, 1);
    EXPECT_EQ(w.form.storedAnswer(803), "1");
    EXPECT_TRUE(w.controls.combo(ctl::cboBaseLegalExonera).enabled);
    EXPECT_TRUE(w.controls.field(ctl::Label1[28]).enabled);
    // The four questions that exoneration excludes must end with no answer (-1) and both buttons
    // disabled.
    for (const QLatin1StringView q :
         {ctl::OptInafectacion, ctl::OptDonaciones, ctl::OptConvEstab, ctl::OptBeneficiosTrib}) {
        EXPECT_EQ(w.controls.option(q).value(), -1) << q;
        EXPECT_TRUE(w.locked(q)) << q;
    }
    EXPECT_FALSE(w.controls.field(ctl::Label1[39]).enabled);
    EXPECT_FALSE(w.controls.frame(ctl::Frame14).enabled);
    EXPECT_FALSE(w.controls.frame(ctl::Frame15).enabled);
    EXPECT_FALSE(w.controls.frame(ctl::FrameArrastre2005).visible);
    // The agreement's No answers hydrocarbons and mining No.
    const Calls expected{{ctl::OptDonaciones, 0}, {ctl::OptHidrocarburos, 0}, {ctl::OptMineria, 0}};
    EXPECT_EQ(w.calls, expected);
    EXPECT_TRUE(w.form.AlgunCambio);

    // No: the questions come back unanswered, the legal base goes.
    choose(w.controls.combo(ctl::cboBaseLegalExonera), "4");
    // Only the calls made by the No are checked below.
    w.calls.clear();
    w.answer(ctl::OptTipoCont, 0);
    EXPECT_EQ(w.form.storedAnswer(803), "0");
    EXPECT_FALSE(w.controls.combo(ctl::cboBaseLegalExonera).enabled);
    // The No leaves the list with no index at all (-1), not on its blank item at 0.
    EXPECT_EQ(w.controls.combo(ctl::cboBaseLegalExonera).listIndex(), -1);
    EXPECT_FALSE(w.boxes.box(216).enabled);
    EXPECT_FALSE(w.controls.field(ctl::Label1[15]).enabled);
    for (const QLatin1StringView q :
         {ctl::OptInafectacion, ctl::OptDonaciones, ctl::OptConvEstab, ctl::OptBeneficiosTrib}) {
        EXPECT_TRUE(w.unlocked(q)) << q;
    }
    EXPECT_TRUE(w.controls.field(ctl::Label1[39]).enabled);
    // Answering No to exoneration calls none of the other topics.
    EXPECT_TRUE(w.calls.empty());
}

TEST(Regime, NonTaxableClosesTheIncomeTaxTheDebtAndTheTopicsItExcludes) {
    // The test runs once with rentals answered No and once with Yes, because tab 6 of SSTab4 must
    // follow that answer in both directions.
    for (const bool rentals : {false, true}) {
        SCOPED_TRACE(rentals ? "rentals answered Si" : "rentals answered No");
        RegimeWorld w;
        // preset() sets rentals and annual income without running their handlers. Annual income is
        // set to Yes so that its clearing to -1 is visible.
        w.controls.option(ctl::OptAlquileres).preset(rentals ? 1 : 0);
        w.controls.option(ctl::OptIngAnual).preset(1);
        // These boxes are filled so that their emptying can be seen. Boxes 137 and 505 are left
        // unfilled but are still expected empty afterwards.
        for (const int n : {138, 139, 146, 180, 289}) {
            w.boxes.setText(n, "700");
        }
        // Only the calls made by the non-taxable answer count.
        w.calls.clear();

        w.answer(ctl::OptInafectacion, 1);

        EXPECT_EQ(w.form.storedAnswer(217), "1");
        for (const int n : {137, 138, 139, 505, 146, 180, 289}) {
            EXPECT_EQ(w.boxes.text(n), "") << "box " << n;
        }
        EXPECT_TRUE(w.controls.combo(ctl::cboBaseLegalInafecta).enabled);
        const TabState& main = std::as_const(w.controls).tabs(ctl::SSTab1);
        for (const int tab : {2, 3, 4}) {
            EXPECT_FALSE(main.isVisible(tab)) << "SSTab1 tab " << tab;
        }
        const TabState& identification = std::as_const(w.controls).tabs(ctl::SSTab2);
        EXPECT_FALSE(identification.isVisible(3));
        EXPECT_FALSE(identification.isVisible(4));
        const TabState& complementary = std::as_const(w.controls).tabs(ctl::SSTab4);
        for (const int tab : {1, 2, 3, 4, 7, 8, 9}) {
            EXPECT_FALSE(complementary.isVisible(tab)) << "SSTab4 tab " << tab;
        }
        // Tab 6 is neither hidden nor shown by the answer; it keeps the state that rentals gives
        // it.
        EXPECT_EQ(complementary.isVisible(6), rentals);
        // ITF is answered No and then locked, which is why it appears twice in the expected calls.
        EXPECT_TRUE(w.controls.option(ctl::OptITF).isSelected(0));
        EXPECT_TRUE(w.locked(ctl::OptITF));
        for (const QLatin1StringView q : {ctl::OptTipoCont, ctl::OptDonaciones, ctl::OptConvEstab,
                                          ctl::OptBeneficiosTrib, ctl::OptIngAnual}) {
            EXPECT_EQ(w.controls.option(q).value(), -1) << q;
            EXPECT_TRUE(w.locked(q)) << q;
        }
        EXPECT_FALSE(w.controls.frame(ctl::Frame45).enabled);
        EXPECT_FALSE(w.controls.frame(ctl::Frame5).enabled);
        // Each topic that a non-taxable return does not have is answered No,
        // by its handler and then by selecting its No.
        const Calls expected{{ctl::OptReorganizacion, 0},
                             {ctl::OptReorganizacion, 0},
                             {ctl::OptItan, 0},
                             {ctl::OptDonaciones, 0},
                             {ctl::OptHidrocarburos, 0},
                             {ctl::OptMineria, 0},
                             {ctl::OptITF, 0},
                             {ctl::OptITF, 0}};
        // Reorganisation and ITF appear twice each, following the pattern the comment above gives:
        // once from the handler and once from selecting No.
        EXPECT_EQ(w.calls, expected);
        EXPECT_TRUE(w.form.AlgunCambio);

        // No opens them again.
        w.answer(ctl::OptInafectacion, 0);
        EXPECT_EQ(w.form.storedAnswer(217), "0");
        EXPECT_FALSE(w.controls.combo(ctl::cboBaseLegalInafecta).enabled);
        for (const int tab : {2, 3, 4}) {
            EXPECT_TRUE(main.isVisible(tab)) << "SSTab1 tab " << tab;
        }
        EXPECT_TRUE(identification.isVisible(4));
        for (const int tab : {1, 2, 3, 4, 7, 8, 9}) {
            EXPECT_TRUE(complementary.isVisible(tab)) << "SSTab4 tab " << tab;
        }
        EXPECT_EQ(complementary.isVisible(6), rentals);
        for (const QLatin1StringView q : {ctl::OptTipoCont, ctl::OptDonaciones, ctl::OptConvEstab,
                                          ctl::OptBeneficiosTrib, ctl::OptITF, ctl::OptIngAnual}) {
            EXPECT_TRUE(w.unlocked(q)) << q;
        }
        EXPECT_TRUE(w.controls.frame(ctl::Frame45).enabled);
        EXPECT_TRUE(w.controls.frame(ctl::Frame5).enabled);
        // Box 215 is the joint-venture question's to open.
        EXPECT_FALSE(w.boxes.box(215).enabled);
    }
}

TEST(Regime, AgreementsOpenTheirBoxAndTheMiningTabAndNoClosesThem) {
    RegimeWorld w;
    // Hydrocarbons is preset to Yes so the agreement Yes can be seen clearing it to -1 while
    // unlocking it.
    w.controls.option(ctl::OptHidrocarburos).preset(1);
    w.answer(ctl::OptConvEstab, 1);
    EXPECT_EQ(w.form.storedAnswer(804), "1");
    EXPECT_TRUE(w.boxes.box(224).enabled);
    for (const int n : {46, 30, 31}) {
        EXPECT_TRUE(w.controls.field(ctl::Label1[n]).enabled) << n;
    }
    EXPECT_TRUE(w.controls.frame(ctl::Frame16).enabled);
    EXPECT_TRUE(w.controls.frame(ctl::Frame32).enabled);
    EXPECT_TRUE(w.unlocked(ctl::OptContMonExt));
    EXPECT_TRUE(w.unlocked(ctl::OptHidrocarburos));
    EXPECT_EQ(w.controls.option(ctl::OptHidrocarburos).value(), -1);
    EXPECT_TRUE(w.locked(ctl::OptMineria));
    const TabState& identification = std::as_const(w.controls).tabs(ctl::SSTab2);
    const TabState& statements = std::as_const(w.controls).tabs(ctl::SSTab3);
    // The agreement Yes offers tab 2 of SSTab2 and disables tabs 4 and 5 of SSTab3.
    EXPECT_TRUE(identification.isEnabled(2) && identification.isVisible(2));
    EXPECT_FALSE(statements.isEnabled(4));
    EXPECT_FALSE(statements.isEnabled(5));
    EXPECT_EQ(w.controls.option(ctl::OptBeneficiosTrib).value(), -1);
    EXPECT_TRUE(w.locked(ctl::OptBeneficiosTrib));
    // The agreement Yes calls no other topic; only its No does.
    EXPECT_TRUE(w.calls.empty());

    // Text is typed in box 224 to check that the No empties it as it closes it.
    w.boxes.setText(224, "123");
    w.answer(ctl::OptConvEstab, 0);
    EXPECT_EQ(w.form.storedAnswer(804), "0");
    EXPECT_EQ(w.boxes.text(224), "");
    EXPECT_FALSE(w.boxes.box(224).enabled);
    for (const QLatin1StringView q :
         {ctl::OptContMonExt, ctl::OptDecPagMonExt, ctl::OptHidrocarburos, ctl::OptMineria}) {
        EXPECT_TRUE(w.locked(q)) << q;
        EXPECT_EQ(w.controls.option(q).value(), -1) << q;
    }
    EXPECT_FALSE(identification.isEnabled(2) || identification.isVisible(2));
    // Tab 3 of SSTab2 (the Amazon tab) comes back after the No, because the return is domiciled
    // and the other regime questions are unanswered.
    EXPECT_TRUE(identification.isEnabled(3) && identification.isVisible(3));
    // Domiciled: the benefit question is offered again with its list, but
    // nothing is chosen in the list, so its "Otros" box stays closed.
    EXPECT_TRUE(w.unlocked(ctl::OptBeneficiosTrib));
    EXPECT_TRUE(w.controls.combo(ctl::cboBeneficiosTrib).enabled);
    EXPECT_FALSE(w.controls.field(ctl::Label1[36]).enabled);
    EXPECT_FALSE(w.boxes.box(201).enabled);
    // The No answers hydrocarbons and mining No through their handlers, here the stubs, in that
    // order.
    const Calls expected{{ctl::OptHidrocarburos, 0}, {ctl::OptMineria, 0}};
    EXPECT_EQ(w.calls, expected);
}

TEST(Regime, NotDomiciledLocksTheRegimeQuestionsAndReorganisation) {
    RegimeWorld w;
    // Both are preset to Yes so their clearing to -1 shows. Reorganisation also gets a No through
    // its handler, as the expected calls show.
    w.controls.option(ctl::OptReorganizacion).preset(1);
    w.controls.option(ctl::OptContMonExt).preset(1);
    w.answer(ctl::OptDomiciliado, 0);
    EXPECT_EQ(w.form.storedAnswer(807), "0");
    for (const QLatin1StringView q :
         {ctl::OptTipoCont, ctl::OptConvEstab, ctl::OptBeneficiosTrib, ctl::OptReorganizacion}) {
        EXPECT_EQ(w.controls.option(q).value(), -1) << q;
        EXPECT_TRUE(w.locked(q)) << q;
    }
    EXPECT_EQ(w.controls.option(ctl::OptContMonExt).value(), -1);
    // The non-taxable question keeps its answer, locked.
    EXPECT_TRUE(w.controls.option(ctl::OptInafectacion).isSelected(0));
    EXPECT_TRUE(w.locked(ctl::OptInafectacion));
    for (const QLatin1StringView frame : {ctl::Frame12, ctl::Frame14, ctl::Frame15, ctl::Frame40}) {
        EXPECT_FALSE(w.controls.frame(frame).enabled) << frame;
    }
    for (const int n : {4, 6, 7, 47, 48, 49, 50}) {
        EXPECT_FALSE(w.controls.field(ctl::Label1[n]).enabled) << n;
    }
    // The non-taxable No leaves the agreement question unanswered, so its No
    // then runs and answers hydrocarbons and mining No.
    const Calls expected{
        {ctl::OptHidrocarburos, 0}, {ctl::OptMineria, 0}, {ctl::OptReorganizacion, 0}};
    EXPECT_EQ(w.calls, expected);
}

// The reorganisation answer is preset to none, No and Yes. Only an actual answer is passed back
// through the handler when domiciled is answered Yes.
TEST(Regime, DomiciledOpensTheQuestionsAndAppliesTheReorganisationAnswerAgain) {
    for (const int reorganisation : {-1, 0, 1}) {
        SCOPED_TRACE(reorganisation);
        RegimeWorld w;
        // Not domiciled is answered first so that the Yes has locks to undo. Its calls are then
        // cleared.
        w.answer(ctl::OptDomiciliado, 0);
        w.calls.clear();
        w.controls.option(ctl::OptReorganizacion).preset(reorganisation);
        // No to exoneration and benefits, together with the domiciled Yes, is what the Amazon tab
        // check at the end relies on.
        w.controls.option(ctl::OptTipoCont).preset(0);
        w.controls.option(ctl::OptBeneficiosTrib).preset(0);

        w.answer(ctl::OptDomiciliado, 1);

        EXPECT_EQ(w.form.storedAnswer(807), "1");
        for (const QLatin1StringView q :
             {ctl::OptTipoCont, ctl::OptConvEstab, ctl::OptBeneficiosTrib, ctl::OptInafectacion}) {
            EXPECT_TRUE(w.unlocked(q)) << q;
        }
        EXPECT_TRUE(w.unlocked(ctl::OptReorganizacion));
        EXPECT_TRUE(w.controls.frame(ctl::Frame40).enabled);
        const Calls expected =
            reorganisation < 0 ? Calls{} : Calls{{ctl::OptReorganizacion, reorganisation}};
        EXPECT_EQ(w.calls, expected);
        // Domiciled and No to the three questions: the Amazon tab is offered.
        const TabState& identification = std::as_const(w.controls).tabs(ctl::SSTab2);
        EXPECT_TRUE(identification.isEnabled(3) && identification.isVisible(3));
    }
}

TEST(Regime, ListsOpenTheirOtherBoxOnlyForOtros) {
    // One list per row. other is the list's Otros code, box is the box that only Otros opens, and
    // label is the Label1 index of that box's label.
    struct ListCase {
        QLatin1StringView list;
        QString other;
        int box;
        int label;
    };
    for (const ListCase& c : {ListCase{ctl::cboBaseLegalExonera, "4", 216, 15},
                              ListCase{ctl::cboBaseLegalInafecta, "6", 222, 34},
                              ListCase{ctl::cboBeneficiosTrib, "9", 201, 36}}) {
        SCOPED_TRACE(c.list);
        RegimeWorld w;
        ComboState& list = w.controls.combo(c.list);
        const QString label = ctl::Label1[c.label];
        choose(list, c.other);
        EXPECT_TRUE(w.boxes.box(c.box).enabled);
        EXPECT_TRUE(w.controls.field(label).enabled);
        // Text is typed so that choosing another item can be seen emptying the box as well as
        // closing it.
        w.boxes.setText(c.box, "TEXTO");
        choose(list, "1");
        EXPECT_FALSE(w.boxes.box(c.box).enabled);
        EXPECT_EQ(w.boxes.text(c.box), "");
        EXPECT_FALSE(w.controls.field(label).enabled);
        choose(list, c.other);
        // Otros followed by the blank item must also close the box.
        choose(list, "");
        EXPECT_FALSE(w.boxes.box(c.box).enabled);
    }
}

TEST(Regime, TypedTextInTheListsSwitchesTheirLabels) {
    RegimeWorld w;
    ComboState& bases = w.controls.combo(ctl::cboBaseLegalExonera);
    // Otros and then code 1 leave box 216 closed and its label off before the change handler runs.
    choose(bases, "4");
    choose(bases, "1");
    // With the click handler removed, setListIndex() runs nothing, so only the change handler
    // called below acts.
    bases.onClick = {};
    // The change handler switches the label alone.
    bases.setListIndex(4);
    FrmQZNRegime(w.form).cboBaseLegalExonera_Change();
    EXPECT_TRUE(w.controls.field(ctl::Label1[15]).enabled);
    // The change handler turns on the label of box 216 but leaves the box itself closed.
    EXPECT_FALSE(w.boxes.box(216).enabled);

    ComboState& benefits = w.controls.combo(ctl::cboBeneficiosTrib);
    benefits.onClick = {};
    struct ChangeCase {
        QString code;
        bool amazon;
        bool box201;
    };
    // Code 3 offers the Amazon tab and the other codes withdraw it. Only Otros (9) opens box 201.
    for (const ChangeCase& c : {ChangeCase{"3", true, false}, ChangeCase{"1", false, false},
                                ChangeCase{"4", false, false}, ChangeCase{"9", false, true}}) {
        SCOPED_TRACE(c.code.toStdString());
        // The tab is set to the opposite of the expected result, so each row shows the handler
        // actually changing it.
        w.controls.tabs(ctl::SSTab2).enabled[3] = !c.amazon;
        w.controls.tabs(ctl::SSTab2).visible[3] = !c.amazon;
        w.form.AlgunCambio = false;
        // The entries are taken as stored first, so markChangedWhenEntriesChanged() below sees
        // only this row's choice.
        w.form.takeEntriesAsStored();
        choose(benefits, c.code);
        // Called directly because the list's click handler was removed above.
        FrmQZNRegime(w.form).cboBeneficiosTrib_Change();
        EXPECT_EQ(w.controls.tabs(ctl::SSTab2).isEnabled(3), c.amazon);
        EXPECT_EQ(w.controls.tabs(ctl::SSTab2).isVisible(3), c.amazon);
        EXPECT_EQ(w.boxes.box(201).enabled, c.box201);
        // The benefit is stored (box 199): another one changes the return.
        w.form.markChangedWhenEntriesChanged();
        EXPECT_TRUE(w.form.AlgunCambio);
    }
}

// Index 2 is neither No (0) nor Yes (1). The handler only recomputes box 113 from 1 to 3,000 at
// the rate of 30, stores nothing in 803 and calls no topic.
TEST(Regime, AnotherIndexOnlyRecalculates) {
    RegimeWorld w;
    w.boxes.setText(113, "1");
    FrmQZNRegime(w.form).OptTipoCont_Click(2);
    EXPECT_EQ(w.boxes.text(113), "3,000");
    EXPECT_EQ(w.form.storedAnswer(803), "");
    EXPECT_TRUE(w.form.AlgunCambio);
    EXPECT_TRUE(w.calls.empty());
}

// --- Opening a return ---------------------------------------------------------

class RegimeOpening : public test::OpeningFixture {
protected:
    Calls calls;
    // Both handler sets are installed before the stubs, so the stubs replace any handler install()
    // set on these four questions.
    void SetUp() override {
        FrmQZNRegime::install(form);
        FrmQZNRectification::install(form);
        for (const QLatin1StringView name :
             {ctl::OptReorganizacion, ctl::OptDonaciones, ctl::OptHidrocarburos, ctl::OptMineria}) {
            const QString question = QString::fromLatin1(name);
            // The lambda captures this, so the stubs record into this fixture's calls for as long
            // as the test runs.
            controls.option(question).onClick = [this, question](int index) {
                calls.emplace_back(question, index);
            };
        }
    }
    // Writes each (box, value) pair into the fixture's database. It must be called before
    // openStored() so the opening reads the pairs.
    void store(const std::vector<std::pair<const char*, const char*>>& stored) {
        for (const auto& [casilla, valor] : stored) {
            test::insertBox(db(), casilla, valor);
        }
    }
};

TEST_F(RegimeOpening, ANewReturnHasTheBenefitsOtherBoxClosed) {
    // ASSERT rather than EXPECT, because the box checks mean nothing if the return did not open.
    ASSERT_TRUE(openNew());
    EXPECT_FALSE(boxes.box(201).enabled);
    EXPECT_EQ(boxes.box(201).color, BoxColor::Grey);
}

TEST_F(RegimeOpening, AStoredReturnWithoutABenefitHasTheOtherBoxClosedAndRatesFromTheList) {
    store({{"110", "10000"},
           {"113", "3000"},
           {"804", "0"},
           {"803", "0"},
           {"217", "0"},
           {"807", "1"}});
    ASSERT_TRUE(openStored());
    EXPECT_FALSE(boxes.box(201).enabled);
    // Opening a stored return must not mark it changed.
    EXPECT_FALSE(form.AlgunCambio);
    // A benefit chosen afterwards takes its own rate, not the user's.
    controls.option(ctl::OptBeneficiosTrib).select(1);
    ComboState& benefits = controls.combo(ctl::cboBeneficiosTrib);
    // The opening must have filled the list beyond its blank item, or choose() would fall back to
    // index 0.
    ASSERT_GT(benefits.count(), 1);
    choose(benefits, "1");
    // Benefit 1 gives rate 15, so the stored base of 10000 gives 1,500 and replaces the stored
    // 3000.
    EXPECT_EQ(form.gsTasa, "15");
    EXPECT_EQ(boxes.text(113), "1,500");
    EXPECT_TRUE(boxes.box(113).locked);
}

TEST_F(RegimeOpening, TheOpeningKeepsTheStoredTaxOfAnAgreement) {
    store({{"110", "10000"}, {"113", "5000"}, {"804", "1"}, {"224", "0000012345"}});
    ASSERT_TRUE(openStored());
    EXPECT_TRUE(controls.option(ctl::OptConvEstab).isSelected(1));
    // The stored 5000 is kept, shown formatted as 5,000, rather than recomputed to 3,000 at rate
    // 30, and stays typeable.
    EXPECT_EQ(boxes.text(113), "5,000");
    EXPECT_FALSE(boxes.box(113).locked);
    EXPECT_TRUE(boxes.box(224).enabled);
    EXPECT_EQ(boxes.text(224), "0000012345");
    EXPECT_FALSE(form.AlgunCambio);
}

TEST_F(RegimeOpening, ANotDomiciledReturnOpensWithItsStoredTaxForTyping) {
    store({{"110", "10000"}, {"113", "7000"}, {"807", "0"}, {"217", "0"}});
    ASSERT_TRUE(openStored());
    // The stored 7000 is kept, although rate 30 on 10,000 would give 3,000.
    EXPECT_EQ(boxes.text(113), "7,000");
    EXPECT_TRUE(boxes.box(113).enabled);
    EXPECT_FALSE(boxes.box(113).locked);
    for (const QLatin1StringView q :
         {ctl::OptTipoCont, ctl::OptConvEstab, ctl::OptBeneficiosTrib}) {
        EXPECT_EQ(controls.option(q).value(), -1) << q;
    }
    EXPECT_TRUE(controls.option(ctl::OptInafectacion).isSelected(0));
    EXPECT_FALSE(controls.option(ctl::OptInafectacion).enabled[1]);
    EXPECT_FALSE(form.AlgunCambio);
}

TEST_F(RegimeOpening, AnExoneratedReturnOpensExoneratedWithItsLegalBase) {
    // The stored 210 of "4" matches this list's Otros code, which is why box 216 opens with its
    // stored text.
    store({{"110", "10000"}, {"113", "0"}, {"803", "1"}, {"210", "4"}, {"216", "LEY 1"}});
    ASSERT_TRUE(openStored());
    EXPECT_TRUE(controls.option(ctl::OptTipoCont).isSelected(1));
    EXPECT_EQ(form.gsTasa, "0");
    EXPECT_EQ(boxes.text(113), "0");
    EXPECT_TRUE(controls.combo(ctl::cboBaseLegalExonera).enabled);
    EXPECT_TRUE(boxes.box(216).enabled);
    EXPECT_EQ(boxes.text(216), "LEY 1");
    EXPECT_FALSE(boxes.box(201).enabled);
    EXPECT_EQ(controls.option(ctl::OptConvEstab).value(), -1);
}

} // namespace
