/*
 * Checks the debt determination of the return form: the subtotal in box 506 from Calcular506, and
 * boxes 138, 139 and 505 from Calcular505_138y139. Both are driven by box texts, option controls
 * and stored answers in sCasilla. The Debt fixture builds a form with scripted messages. It writes
 * inputs through load while bCargando is raised, and marks boxes with preset so that isOpen,
 * isClosed and isPreset tell whether a run enabled, closed or left each box alone. Table tests
 * rebuild the form for each case, so options, texts and box states never carry over. The last test
 * keeps the change handling on and lets box writes drive the chain.
 */
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace kvr;

namespace {

using TextsInOrder = std::vector<std::pair<int, QString>>;

class Debt : public testing::Test {
protected:
    // Members are built in declaration order: messages first, then util and form, which are handed
    // messages and util.
    ScriptedMessages messages;
    cUtilitarios util{messages};
    std::unique_ptr<FrmQZNModel> form = newForm();

    // Each call returns a separate form, so a test that reassigns form starts from a clean model.
    std::unique_ptr<FrmQZNModel> newForm() {
        return std::make_unique<FrmQZNModel>(FrmQZNModel::Services{nullptr, &messages, &util},
                                             returnFormChecks());
    }
    BoxStore& boxes() { return form->boxes(); }
    ControlRegistry& controls() { return form->controls(); }

    // Writes box texts as the opening of a stored return does: the debt
    // determination does nothing meanwhile.
    void load(const TextsInOrder& texts) {
        form->bCargando = true;
        for (const auto& [n, text] : texts) {
            boxes().setText(n, text);
        }
        // Lowered again so that explicit Calcular calls and later setText writes, as in
        // TaxChangeRecomputesTheDebt, run normally.
        form->bCargando = false;
    }

    // Gives boxes a display state that no branch leaves, to see which ones a run touches.
    void preset(std::initializer_list<int> numbers) {
        // Disabled but white is the marker: closing greys a box and opening enables it, so a box
        // still in this state was not touched.
        for (const int n : numbers) {
            Box& b = boxes().box(n);
            b.enabled = false;
            b.color = BoxColor::White;
        }
    }
    // The three states exclude each other: open is enabled and white, closed is disabled and grey,
    // preset is the disabled white marker.
    bool isOpen(int n) { return boxes().box(n).enabled && boxes().box(n).color == BoxColor::White; }
    bool isClosed(int n) {
        return !boxes().box(n).enabled && boxes().box(n).color == BoxColor::Grey;
    }
    bool isPreset(int n) {
        return !boxes().box(n).enabled && boxes().box(n).color == BoxColor::White;
    }
};

// Box 506: box 504 less the credits with refund, taken by absolute value.
struct SubtotalCase {
    // Texts written into boxes 504, 127, 128, 129, 130 and 124 before the run, and the text box
    // 506 must show after it.
    QString b504, b127, b128, b129, b130, b124;
    QString b506;
};

// Traces: 10,000 less 12,000 gives -2,000, shown as (2,000). With every credit in parentheses,
// 10,000 - (1,000 + 2,000 + 3,000 + 500 + 500) = 3,000, so parentheses do not change a credit's
// sign. All-empty inputs still write 0.
TEST_F(Debt, SubtotalAfterTheCreditsWithRefund) {
    const std::vector<SubtotalCase> cases{
        {"10,000", "", "", "", "", "", "10,000"},
        {"10,000", "", "(12,000)", "", "", "", "(2,000)"},
        {"", "", "", "", "", "", "0"}, // no empty test
        {"10,000", "(1,000)", "(2,000)", "(3,000)", "(500)", "(500)", "3,000"},
        {"10,000", "1,000", "", "", "", "2,000", "7,000"},
        {"(1,000)", "", "", "", "", "", "(1,000)"}, // box 504 is taken as it reads
        {"1,000", "", "", "", "(1,000)", "", "0"},
    };
    for (const SubtotalCase& c : cases) {
        SCOPED_TRACE(qPrintable(c.b504 + "|" + c.b127 + "|" + c.b128 + "|" + c.b129 + "|" + c.b130 +
                                "|" + c.b124));
        // Box 506 starts as ? so that a run which did not write it fails the comparison.
        load({{504, c.b504},
              {127, c.b127},
              {128, c.b128},
              {129, c.b129},
              {130, c.b130},
              {124, c.b124},
              {506, "?"}});
        // Called directly because load kept the change handling from running it.
        form->Calcular506();
        EXPECT_EQ(boxes().text(506), c.b506);
    }
}

// With the mining answer alone, box 506 keeps its text. Once the hydrocarbons answer is also Yes,
// it is recomputed: 10,000 - 1,000 = 9,000.
TEST_F(Debt, SubtotalOfAMiningReturnKeepsItsText) {
    controls().option(ctl::OptMineria).select(1);
    load({{504, "10,000"}, {127, "(1,000)"}, {506, "123"}});
    form->Calcular506();
    EXPECT_EQ(boxes().text(506), "123");
    controls().option(ctl::OptHidrocarburos).select(1);
    form->Calcular506();
    EXPECT_EQ(boxes().text(506), "9,000");
}

// The ordinary return: the pair 138/139 from box 506 + box 131, the choice
// of box 137 for a balance in favour, and box 505.
struct OrdinaryCase {
    // Inputs are boxes 506, 131, 137 and 142. The expectations are boxes 138, 139, 137 after the
    // run and 505, and whether box 137 ends open rather than closed.
    const char* name;
    QString b506, b131, b137, b142;
    QString b138, b139, b137After, b505;
    bool choiceOpen;
};

// Traces: 5,000 + (1,000) = 4,000 is a debt, so 139 is 4,000, 138 is 0, and box 137 is emptied and
// closed. Box 505 is 139 plus 142: 4,000 + 500 = 4,500, or 0 + (100) = (100). 1,000 + (3,000) puts
// a balance of (2,000) in 138 and keeps 137 open, though choice 2 turns 138 into (0).
TEST_F(Debt, OrdinaryReturn) {
    const std::vector<OrdinaryCase> cases{
        {"debt", "5,000", "(1,000)", "1", "", "0", "4,000", "", "4,000", false},
        {"debt plus update", "5,000", "(1,000)", "", "500", "0", "4,000", "", "4,500", false},
        {"refund", "1,000", "(3,000)", "1", "", "(2,000)", "0", "1", "0", true},
        {"application", "1,000", "(3,000)", "2", "", "(0)", "0", "2", "0", true},
        {"no choice yet", "1,000", "(3,000)", "", "", "(2,000)", "0", "", "0", true},
        {"negative subtotal, application", "(500)", "", "2", "", "(500)", "0", "2", "0", true},
        {"negative subtotal, refund", "(500)", "(200)", "1", "", "(700)", "0", "1", "0", true},
        {"nothing", "", "", "1", "", "0", "0", "", "0", false},
        {"negative update", "1,000", "(3,000)", "", "(100)", "(2,000)", "0", "", "(100)", true},
    };
    for (const OrdinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form per case, so boxes closed or emptied by one case do not reach the next.
        form = newForm();
        controls().option(ctl::OptRectifica).select(0);
        // Boxes 141 and 145 hold 10 and 20 so that emptying them on a balance in favour shows.
        load({{506, c.b506}, {131, c.b131}, {142, c.b142}, {141, "10"}, {145, "20"}});
        load({{137, c.b137}});
        preset({137, 141, 144, 145});

        form->Calcular505_138y139();

        EXPECT_EQ(boxes().text(138), c.b138);
        EXPECT_EQ(boxes().text(139), c.b139);
        EXPECT_EQ(boxes().text(137), c.b137After);
        EXPECT_EQ(boxes().text(505), c.b505);
        EXPECT_EQ(isOpen(137), c.choiceOpen);
        EXPECT_EQ(isClosed(137), !c.choiceOpen);
        EXPECT_TRUE(isOpen(144));
        if (c.b138 == u"0") { // d is 0 or more: the exporter's balance and interest may be typed
            EXPECT_TRUE(isOpen(141));
            EXPECT_TRUE(isOpen(145));
            EXPECT_EQ(boxes().text(141), "10");
            EXPECT_EQ(boxes().text(145), "20");
        } else { // a balance in favour: both closed and emptied
            EXPECT_TRUE(isClosed(141));
            EXPECT_TRUE(isClosed(145));
            EXPECT_EQ(boxes().text(141), "");
            EXPECT_EQ(boxes().text(145), "");
        }
    }
}

// Which boxes a run opens by the rectification answers.
struct OpeningCase {
    const char* name;
    int rectifica; // -1 unanswered, 0 No, 1 Yes
    int renta;     // ChkRenta
    bool debtOpen; // boxes 141 and 145 on a debt, box 137 on a balance in favour
    bool paymentsOpen;
};

// Each answer runs once with 5,000 + (3,000), a debt of 2,000, and once with 1,000 + (3,000), a
// balance of (2,000). Box 144 stays marked only for a rectification without ChkRenta. The debt
// boxes, or 137 on a balance, open only when the answer is No or ChkRenta is ticked.
TEST_F(Debt, BoxesOpenedByTheRectificationAnswers) {
    const std::vector<OpeningCase> cases{
        {"not a rectification", 0, 0, true, true},
        {"rectification without income tax", 1, 0, false, false},
        {"rectification of the income tax", 1, 1, true, true},
        {"unanswered", -1, 0, false, true},
        {"unanswered, income tax ticked", -1, 1, true, true},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool debt : {true, false}) {
            SCOPED_TRACE(debt ? "debt" : "balance in favour");
            form = newForm();
            if (c.rectifica >= 0) {
                controls().option(ctl::OptRectifica).select(c.rectifica);
            } else {
                controls().option(ctl::OptRectifica).clear(); // not even the design's "No"
            }
            controls().check(ctl::ChkRenta).set(c.renta);
            load({{506, debt ? "5,000" : "1,000"}, {131, "(3,000)"}});
            load({{137, "1"}});
            preset({137, 141, 144, 145});

            form->Calcular505_138y139();

            EXPECT_EQ(boxes().text(139), debt ? "2,000" : "0");
            EXPECT_EQ(isOpen(144), c.paymentsOpen);
            // On a debt, box 137 is closed whatever the answers; on a balance, boxes 141 and 145
            // are.
            if (debt) {
                EXPECT_EQ(isOpen(141), c.debtOpen);
                EXPECT_EQ(isOpen(145), c.debtOpen);
                EXPECT_TRUE(isClosed(137));
            } else {
                EXPECT_TRUE(isClosed(141));
                EXPECT_TRUE(isClosed(145));
                EXPECT_EQ(isOpen(137), c.debtOpen);
                EXPECT_EQ(boxes().text(138), "(2,000)");
            }
        }
    }
}

// A stability agreement: the choice of box 137 shapes a balance in favour,
// and box 137 itself is left alone.
struct StabilityCase {
    const char* name;
    // Marks the agreement either through the OptConvEstab answer or through sCasilla[804]; the
    // cases use both routes.
    std::function<void(FrmQZNModel&)> agreement;
    QString b506, b131, b137;
    QString b138, b139, b505;
};

// Traces with the agreement: choice 1 adds both amounts by size, so 300 and (1,000) give (1,300).
// Choice 2 shows box 506 alone, 300 or (300). No choice adds them with sign, 300 + (1,000) =
// (700).
TEST_F(Debt, StabilityAgreement) {
    auto answered = [](FrmQZNModel& f) { f.controls().option(ctl::OptConvEstab).select(1); };
    auto stored = [](FrmQZNModel& f) { f.sCasilla[804] = "1"; };
    const std::vector<StabilityCase> cases{
        {"refund", answered, "300", "(1,000)", "1", "(1,300)", "0", "0"},
        {"application", answered, "300", "(1,000)", "2", "300", "0", "0"},
        {"no choice", answered, "300", "(1,000)", "", "(700)", "0", "0"},
        {"negative subtotal, refund", stored, "(300)", "(1,000)", "1", "(1,300)", "0", "0"},
        {"negative subtotal, application", stored, "(300)", "(1,000)", "2", "(300)", "0", "0"},
        {"debt", stored, "5,000", "(1,000)", "1", "0", "4,000", "4,000"},
    };
    for (const StabilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        form = newForm();
        controls().option(ctl::OptRectifica).select(0);
        c.agreement(*form);
        load({{506, c.b506}, {131, c.b131}});
        load({{137, c.b137}});
        preset({137, 141, 144, 145});

        form->Calcular505_138y139();

        EXPECT_EQ(boxes().text(138), c.b138);
        EXPECT_EQ(boxes().text(139), c.b139);
        EXPECT_EQ(boxes().text(505), c.b505);
        EXPECT_EQ(boxes().text(137), c.b137); // neither emptied
        EXPECT_TRUE(isPreset(137));           // nor opened or closed
        EXPECT_TRUE(isOpen(144));
        // Box 141 opens only when box 139 holds a debt.
        EXPECT_EQ(isOpen(141), c.b139 != u"0");
        EXPECT_EQ(isClosed(141), c.b139 == u"0");
    }
}

// Pairs both routes to the not-subject answer, OptInafectacion or sCasilla[217], with box 142
// empty or 1,500. Boxes 138 and 139 are emptied, 141, 144 and 145 are emptied and closed, and 505
// is box 142, or 0 when that is empty.
TEST_F(Debt, NotSubjectToTheTax) {
    for (const bool asStored : {false, true}) {
        for (const QString& update : {QString(), QStringLiteral("1,500")}) {
            SCOPED_TRACE(qPrintable(QString(asStored ? "stored" : "answered") + "|" + update));
            form = newForm();
            if (asStored) {
                form->sCasilla[217] = "1";
            } else {
                controls().option(ctl::OptInafectacion).select(1);
            }
            controls().option(ctl::OptRectifica).select(0);
            load({{506, "5,000"},
                  {138, "(100)"},
                  {139, "200"},
                  {141, "5"},
                  {144, "6"},
                  {145, "7"},
                  {142, update}});

            form->Calcular505_138y139();

            EXPECT_EQ(boxes().text(138), "");
            EXPECT_EQ(boxes().text(139), "");
            for (const int n : {141, 144, 145}) {
                EXPECT_EQ(boxes().text(n), "") << n;
                EXPECT_TRUE(isClosed(n)) << n;
            }
            EXPECT_EQ(boxes().text(505), update.isEmpty() ? "0" : "1,500");
        }
    }
}

// A mining return: box 138 and 139 from the totals of the mining statements.
struct MiningCase {
    const char* name;
    // The remembered choice for box 137, held in sCasilla137, and three mining statement totals
    // written into controls.
    QString remembered137, favour, itanNotApplied, owedToFisco;
    QString b137, b138, b139, b505;
};

// Traces: box 137 takes the remembered choice. Box 138 is the balance in favour plus the
// txtTotalSaldoItanNoAplicado total, 1,000 + 500 = 1500, written ungrouped. A zero balance empties
// 138, and an empty one leaves the loaded 999. Boxes 139 and 505 take the amount owed to the
// treasury, grouped, or 0.
TEST_F(Debt, MiningReturn) {
    const std::vector<MiningCase> cases{
        {"refund", "1", "1,234", "", "5,678", "1", "1234", "5,678", "5,678"},
        {"application", "2", "1,000", "500", "", "2", "1500", "0", "0"},
        {"no choice, zero balance", "", "0", "", "", "", "", "0", "0"},
        {"no choice, no balance", "", "", "", "1234567", "", "999", "1,234,567", "1,234,567"},
        {"no choice, a balance", "", "2,500", "", "", "", "2500", "0", "0"},
    };
    for (const MiningCase& c : cases) {
        SCOPED_TRACE(c.name);
        form = newForm();
        controls().option(ctl::OptRectifica).select(0);
        controls().option(ctl::OptMineria).select(1);
        controls().text(ctl::txtSaldoFavorContrib) = c.favour;
        controls().text(ctl::txtTotalSaldoItanNoAplicado) = c.itanNotApplied;
        controls().text(ctl::txtSaldoFavorFisco) = c.owedToFisco;
        form->sCasilla137 = c.remembered137;
        // Box 138 starts at 999 so the case with no balance can show it is left as it was.
        load({{138, "999"}});
        preset({137, 144});

        form->Calcular505_138y139();

        EXPECT_EQ(boxes().text(137), c.b137);
        EXPECT_EQ(boxes().text(138), c.b138);
        EXPECT_EQ(boxes().text(139), c.b139);
        EXPECT_EQ(boxes().text(505), c.b505);
        EXPECT_TRUE(isPreset(144)); // the payments box is left alone
    }
}

// With both answers Yes, box 506 is recomputed from 504. Box 139, however, takes the 700 owed in
// the mining statements, not the 10,000 subtotal.
TEST_F(Debt, MiningOverridesTheHydrocarbonsFigures) {
    controls().option(ctl::OptRectifica).select(0);
    controls().option(ctl::OptMineria).select(1);
    controls().option(ctl::OptHidrocarburos).select(1);
    controls().text(ctl::txtTotalHidrocar) = "10,000";
    controls().text(ctl::txtSaldoFavorFisco) = "700";
    load({{504, "10,000"}});

    form->Calcular505_138y139();

    EXPECT_EQ(boxes().text(506), "10,000");
    EXPECT_EQ(boxes().text(139), "700");
    EXPECT_EQ(boxes().text(505), "700");
}

// The determination recomputes box 506 from 504 first. With the stale 1,000, 1,000 + (2,000) would
// be a balance, while 10,000 + (2,000) gives the debt of 8,000.
TEST_F(Debt, HydrocarbonsReturnUsesTheRecomputedSubtotal) {
    controls().option(ctl::OptRectifica).select(0);
    controls().option(ctl::OptHidrocarburos).select(1);
    controls().text(ctl::txtTotalHidrocar) = "10,000";
    // Box 504 is current, box 506 still shows an older subtotal.
    load({{504, "10,000"}, {506, "1,000"}, {131, "(2,000)"}});
    ASSERT_EQ(boxes().text(506), "1,000");

    form->Calcular505_138y139();

    EXPECT_EQ(boxes().text(506), "10,000");
    EXPECT_EQ(boxes().text(138), "0");
    EXPECT_EQ(boxes().text(139), "8,000");
    EXPECT_EQ(boxes().text(505), "8,000");
}

TEST_F(Debt, NothingChangesWhileLoading) {
    controls().option(ctl::OptRectifica).select(0);
    load({{506, "5,000"}, {131, "(1,000)"}, {137, "1"}, {138, "(9)"}, {139, "9"}, {505, "9"}});
    preset({137, 141, 144, 145});
    // Raised only after load and preset, so just the call under test runs while loading.
    form->bCargando = true;

    form->Calcular505_138y139();

    EXPECT_EQ(boxes().text(137), "1");
    EXPECT_EQ(boxes().text(138), "(9)");
    EXPECT_EQ(boxes().text(139), "9");
    EXPECT_EQ(boxes().text(505), "9");
    for (const int n : {137, 141, 144, 145}) {
        EXPECT_TRUE(isPreset(n)) << n;
    }
}

// Here the writes to 113 and 504 go through the change handling. 4,000 less the 1,000 in 128 gives
// 506 = 3,000, and 3,000 + (500) gives 139 = 2,500. Lowering 504 to 1,000 gives 506 = 0 and leaves
// (500) as a balance in 138.
TEST_F(Debt, TaxChangeRecomputesTheDebt) {
    controls().option(ctl::OptRectifica).select(0);
    controls().tabs(ctl::SSTab2).enabled[3] = false;
    load({{128, "(1,000)"}, {131, "(500)"}});
    boxes().setText(113, "4,000"); // box 504 is another calculation's: written here
    boxes().setText(504, "4,000");
    EXPECT_EQ(boxes().text(506), "3,000");
    EXPECT_EQ(boxes().text(139), "2,500");
    EXPECT_EQ(boxes().text(505), "2,500");
    boxes().setText(504, "1,000");
    EXPECT_EQ(boxes().text(506), "0");
    EXPECT_EQ(boxes().text(138), "(500)");
    EXPECT_EQ(boxes().text(139), "0");
    EXPECT_EQ(boxes().text(505), "0");
}

} // namespace
