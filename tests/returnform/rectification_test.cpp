// The rectification question, the taxes a rectifying return covers, the ITF
// question and the ITAN questions with the payments on account they remove.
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

// The notice a Si to the rectification question shows outside an opening.
const QString kNotice = QStringLiteral("Recuerde que debe consignar información en todas las "
                                       "casillas inclusive aquellas que no está rectificando.");

// A return form without a database with the rectification handlers installed;
// the non-taxable question's handler is a stub that records its calls.
struct RectificationWorld {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    // No database is given, so these tests touch only controls, boxes and messages.
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    ControlRegistry& controls = form.controls();
    BoxStore& boxes = form.boxes();
    // The index passed to each call of the stubbed non-taxable click handler, in call order.
    std::vector<int> nonTaxableCalls;

    // The stub is set after install, so it is the handler in place whatever install assigned to
    // that option.
    RectificationWorld() {
        FrmQZNRectification::install(form);
        controls.option(ctl::OptInafectacion).onClick = [this](int index) {
            nonTaxableCalls.push_back(index);
        };
    }
    void rectifies(int index) { controls.option(ctl::OptRectifica).select(index); }
    void renta(int value) { controls.check(ctl::ChkRenta).set(value); }
    void itf(int value) { controls.check(ctl::ChkITF).set(value); }
    // The tabs shown, "1" or "0" for each tab from 0.
    QString shown(QLatin1StringView tabs, int count) {
        const TabState& t = std::as_const(controls).tabs(tabs);
        QString flags;
        for (int i = 0; i < count; ++i) {
            flags += t.isVisible(i) ? u'1' : u'0';
        }
        return flags;
    }
    // Both pairEnabled and pairDisabled exist because a pair with one button on and one off fails
    // both checks. The tests assert each one separately.
    bool pairEnabled(QLatin1StringView name) {
        const OptionPair& p = controls.option(name);
        return p.enabled[0] && p.enabled[1];
    }
    bool pairDisabled(QLatin1StringView name) {
        const OptionPair& p = controls.option(name);
        return !p.enabled[0] && !p.enabled[1];
    }
};

// One case of the table test: the answers applied to a fresh world and the states expected after
// them.
struct TabCase {
    const char* name;
    std::function<void(RectificationWorld&)> answers;
    QString mainTabs;           // SSTab1, tabs 0 to 6
    QString identificationTabs; // SSTab2, tabs 0 to 5
    // When true, the four boxes are enabled and white. When false, they are disabled and grey.
    bool debtOpen;              // boxes 141, 144, 145 and 180
    bool itfQuestion;           // the ITF question can be answered
    bool rentalsAndBalance;     // the rentals and trial-balance questions can be answered
};

// Mining is answered Si with preset. In the table it comes before the rectification answer.
void mining(RectificationWorld& w) {
    w.controls.option(ctl::OptMineria).preset(1);
}
void hydrocarbons(RectificationWorld& w) {
    w.controls.option(ctl::OptHidrocarburos).preset(1);
}
// Calls the handler directly with index 0 instead of selecting the option.
void notARectification(RectificationWorld& w) {
    FrmQZNRectification(w.form).OptRectifica_Click(0);
}

TEST(Rectification, TabsAndDebtFollowTheAnswerAndTheTaxesCovered) {
    // clang-format off
    const std::vector<TabCase> cases{
        {"not a rectification", notARectification,
         "1111111", "111111", true, true, true},
        {"not a rectification, mining", [](RectificationWorld& w) {
             // Mining hides main tabs 2 and 3, giving "1100111".
             mining(w);
             notARectification(w); },
         "1100111", "111111", true, true, true},
        {"not a rectification, hydrocarbons", [](RectificationWorld& w) {
             // Hydrocarbons hides main tab 2 only, giving "1101111".
             hydrocarbons(w);
             notARectification(w); },
         "1101111", "111111", true, true, true},
        {"rectifies, no tax covered yet", [](RectificationWorld& w) { w.rectifies(1); },
         "1111110", "111111", true, false, false},
        {"rectifies the income tax", [](RectificationWorld& w) {
             // Rectifying hides main tab 6 and leaves the other tabs shown.
             w.rectifies(1);
             w.renta(1); },
         "1111110", "111111", true, false, true},
        {"rectifies the income tax, mining", [](RectificationWorld& w) {
             mining(w);
             w.rectifies(1);
             w.renta(1); },
         "1100110", "111111", true, false, true},
        {"rectifies the income tax, then not", [](RectificationWorld& w) {
             w.rectifies(1);
             w.renta(1);
             // Unchecking the income tax hides main tabs 1, 2, 3 and 5 and identification tabs 1
             // to 4, and closes the debt boxes. Si alone, with no check changed, does none of
             // this.
             w.renta(0); },
         "1000100", "100001", false, false, false},
        {"rectifies the ITF alone", [](RectificationWorld& w) {
             w.rectifies(1);
             // The ITF alone gives the same tabs as the case above, but the ITF question can be
             // answered.
             w.itf(1); },
         "1000100", "100001", false, true, false},
        {"rectifies the ITF alone, answered Si", [](RectificationWorld& w) {
             w.rectifies(1);
             w.itf(1);
             // A Si to the ITF question brings main tab 6 back, giving "1000101".
             w.controls.option(ctl::OptITF).select(1); },
         "1000101", "100001", false, true, false},
        {"rectifies both taxes", [](RectificationWorld& w) {
             w.rectifies(1);
             w.renta(1);
             w.itf(1); },
         "1111110", "111111", true, true, true},
        {"rectifies both taxes, mining: the income-tax tabs stay hidden", [](RectificationWorld& w) {
             mining(w);
             w.rectifies(1);
             w.renta(1);
             w.itf(1); },
         "1100110", "111111", true, true, true},
        {"rectifies both taxes, hydrocarbons", [](RectificationWorld& w) {
             hydrocarbons(w);
             w.rectifies(1);
             w.itf(1);
             // Here the ITF is checked before the income tax, and the tabs come out as in the
             // other order.
             w.renta(1); },
         "1101110", "111111", true, true, true},
        {"rectifies both taxes, then the ITF no more", [](RectificationWorld& w) {
             w.rectifies(1);
             w.renta(1);
             w.itf(1);
             // Dropping the ITF keeps the income-tax tabs and closes only the ITF question.
             w.itf(0); },
         "1111110", "111111", true, false, true},
        {"rectifies, then not a rectification", [](RectificationWorld& w) {
             w.rectifies(1);
             w.itf(1);
             // Going back to No after the ITF leaves main tab 6 hidden and identification tab 2
             // hidden.
             w.rectifies(0); },
         "1111110", "110111", true, true, true},
    };
    // clang-format on
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so no answer carries over between cases.
        RectificationWorld w;
        c.answers(w);
        EXPECT_EQ(w.shown(ctl::SSTab1, 7), c.mainTabs);
        EXPECT_EQ(w.shown(ctl::SSTab2, 6), c.identificationTabs);
        // Only whether a tab is shown changes; whether it can be chosen is
        // the other questions' to decide.
        for (int tab = 0; tab < 7; ++tab) {
            // Every case leaves all seven main tabs enabled.
            EXPECT_TRUE(std::as_const(w.controls).tabs(ctl::SSTab1).isEnabled(tab)) << tab;
        }
        for (const int n : {141, 144, 145, 180}) {
            const Box& b = std::as_const(w.boxes).box(n);
            EXPECT_EQ(b.enabled, c.debtOpen) << "box " << n;
            EXPECT_EQ(b.color, c.debtOpen ? BoxColor::White : BoxColor::Grey) << "box " << n;
        }
        EXPECT_EQ(w.pairEnabled(ctl::OptITF), c.itfQuestion);
        EXPECT_EQ(w.pairDisabled(ctl::OptITF), !c.itfQuestion);
        // The ITF question's frame and label follow its option pair.
        EXPECT_EQ(w.controls.frame(ctl::Frame27).enabled, c.itfQuestion);
        EXPECT_EQ(w.controls.field(ctl::Label1[27]).enabled, c.itfQuestion);
        EXPECT_EQ(w.pairEnabled(ctl::OptActEco), c.rentalsAndBalance);
        EXPECT_EQ(w.controls.frame(ctl::Frame4).enabled, c.rentalsAndBalance);
        EXPECT_EQ(w.controls.field(ctl::Label1[25]).enabled, c.rentalsAndBalance);
    }
}

TEST(Rectification, RentalsFollowTheIncomeTaxCovered) {
    RectificationWorld w;
    w.rectifies(1);
    // The rectification alone leaves the rentals question as it was.
    EXPECT_TRUE(w.pairEnabled(ctl::OptAlquileres));
    w.renta(1);
    // Checking and then unchecking the income tax disables the rentals pair, its label and its
    // frame.
    w.renta(0);
    EXPECT_TRUE(w.pairDisabled(ctl::OptAlquileres));
    EXPECT_FALSE(w.controls.field(ctl::Label1[8]).enabled);
    EXPECT_FALSE(w.controls.frame(ctl::fraAlquileres).enabled);
    // Checking the income tax again reopens the pair and the frame.
    w.renta(1);
    EXPECT_TRUE(w.pairEnabled(ctl::OptAlquileres));
    EXPECT_TRUE(w.controls.frame(ctl::fraAlquileres).enabled);
}

TEST(Rectification, NotCoveringTheIncomeTaxClosesTheDebt) {
    RectificationWorld w;
    // Box texts carry thousands separators, as in "1,000".
    w.boxes.setText(505, "1,000");
    w.boxes.setText(180, "700");
    w.rectifies(1);
    w.itf(1);
    // Si with only the ITF covered closes boxes 137 to 180 of the debt.
    for (const int n : {137, 138, 139, 141, 144, 145, 180}) {
        EXPECT_FALSE(w.boxes.box(n).enabled) << "box " << n;
    }
    EXPECT_EQ(w.boxes.text(505), "");
    // Box 505 is emptied, while box 180 is set to "0".
    EXPECT_EQ(w.boxes.text(180), "0");
}

TEST(Rectification, AnsweringSiTellsTheUserToFillEveryBox) {
    RectificationWorld w;
    w.rectifies(1);
    // Exactly one message: the notice.
    ASSERT_EQ(w.messages.shown().size(), 1U);
    const MessageBox& box = w.messages.shown().front();
    EXPECT_EQ(box.text, kNotice);
    EXPECT_EQ(box.title, w.form.caption);
    EXPECT_EQ(box.icon, Icon::Exclamation);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    // The answer is recorded as box 805, where an opened rectifying return stores "1".
    EXPECT_EQ(w.form.storedAnswer(805), "1");
    EXPECT_TRUE(w.controls.check(ctl::ChkRenta).enabled);
    EXPECT_TRUE(w.controls.check(ctl::ChkITF).enabled);
    // The answer marks the return as changed.
    EXPECT_TRUE(w.form.AlgunCambio);

    // While a return is opened the answer comes back without the notice.
    RectificationWorld loading;
    // With bCargando set, as during an opening, the same answer shows no notice.
    loading.form.bCargando = true;
    loading.rectifies(1);
    EXPECT_TRUE(loading.messages.shown().empty());
}

TEST(Rectification, NoUnchecksAndDisablesTheTaxesCovered) {
    RectificationWorld w;
    w.rectifies(1);
    w.itf(1);
    w.controls.option(ctl::OptITF).select(1);
    w.renta(1);
    // The No comes after both taxes and the ITF Si were set.
    w.rectifies(0);
    // The No records "0" in box 805 and unchecks and disables both tax checks.
    EXPECT_EQ(w.form.storedAnswer(805), "0");
    for (const QLatin1StringView name : {ctl::ChkRenta, ctl::ChkITF}) {
        EXPECT_EQ(w.controls.check(name).value(), 0) << name;
        EXPECT_FALSE(w.controls.check(name).enabled) << name;
    }
    // The ITF question keeps its Si and stays enabled, and main tab 6 stays shown.
    EXPECT_TRUE(w.controls.option(ctl::OptITF).isSelected(1));
    EXPECT_TRUE(w.pairEnabled(ctl::OptITF));
    EXPECT_TRUE(w.controls.tabs(ctl::SSTab1).isVisible(6));
}

TEST(Rectification, SiWithNoTaxCoveredAnswersTheItfNo) {
    RectificationWorld w;
    // The ITF question already holds Si and its input boxes hold values before the rectification
    // answer.
    w.controls.option(ctl::OptITF).select(1);
    for (const int n : {155, 156, 163, 164, 181}) {
        w.boxes.setText(n, "100");
    }
    // Si with no tax covered turns the ITF to No, disables its question and empties both the input
    // and computed ITF boxes.
    w.rectifies(1);
    EXPECT_TRUE(w.controls.option(ctl::OptITF).isSelected(0));
    EXPECT_TRUE(w.pairDisabled(ctl::OptITF));
    for (const int n : {155, 156, 157, 158, 159, 160, 161, 163, 164, 165, 181, 565}) {
        EXPECT_EQ(w.boxes.text(n), "") << "box " << n;
    }
    EXPECT_FALSE(w.controls.tabs(ctl::SSTab1).isVisible(6));
}

TEST(Rectification, TheNonTaxableAnswerIsAppliedAgainWhenItIsSi) {
    // -1 means the non-taxable question is unanswered, 0 means No and 1 means Si.
    for (const int nonTaxable : {-1, 0, 1}) {
        SCOPED_TRACE(nonTaxable);
        RectificationWorld w;
        w.controls.option(ctl::OptInafectacion).preset(nonTaxable);
        w.rectifies(1);
        w.renta(1);
        w.renta(0);
        w.itf(1);
        const std::vector<int> expected =
            nonTaxable == 1 ? std::vector<int>{1, 1} : std::vector<int>{};
        EXPECT_EQ(w.nonTaxableCalls, expected);
    }
}

TEST(Rectification, TheTaxesCoveredDoNothingUnlessTheReturnRectifies) {
    RectificationWorld w;
    notARectification(w);
    // The check is enabled by hand, so the unchanged form after it comes from the handlers, not
    // from a disabled check.
    w.controls.check(ctl::ChkRenta).enabled = true;
    w.renta(1);
    w.renta(0);
    w.itf(1);
    // All tabs stay shown and box 144 stays open, since the answer is No.
    EXPECT_EQ(w.shown(ctl::SSTab1, 7), "1111111");
    EXPECT_TRUE(w.boxes.box(144).enabled);
}

TEST(Itf, SiOpensTheInputBoxesAndShowsItsTab) {
    RectificationWorld w;
    // Tab 6 is hidden first so the Si is seen bringing it back.
    w.controls.tabs(ctl::SSTab1).visible[6] = false;
    w.controls.option(ctl::OptITF).select(1);
    EXPECT_TRUE(w.controls.tabs(ctl::SSTab1).isVisible(6));
    // The ITF input boxes open white.
    for (const int n : {155, 156, 163, 164, 181}) {
        EXPECT_TRUE(w.boxes.box(n).enabled) << "box " << n;
        EXPECT_EQ(w.boxes.box(n).color, BoxColor::White) << "box " << n;
    }
    // The computed ITF boxes keep their design state.
    EXPECT_EQ(w.boxes.box(157).color, BoxColor::ScrollBar);
}

TEST(Itf, NoEmptiesAndClosesEveryItfBox) {
    // pointerAfter is the expected busyPointer after the No. The No starts from a busy pointer in
    // every case.
    struct PointerCase {
        const char* name;
        int rectifies;
        QString b155;
        bool pointerAfter;
    };
    // The pointer is cleared only when the return does not rectify and box 155 held text. An empty
    // box 155, or a rectification, leaves it busy.
    for (const PointerCase& c :
         {PointerCase{"not a rectification, box 155 filled", 0, "500", false},
          PointerCase{"not a rectification, box 155 empty", 0, "", true},
          PointerCase{"a rectification, box 155 filled", 1, "500", true}}) {
        SCOPED_TRACE(c.name);
        RectificationWorld w;
        w.controls.option(ctl::OptRectifica).preset(c.rectifies);
        w.controls.option(ctl::OptITF).select(1);
        w.boxes.setText(155, c.b155);
        w.boxes.setText(163, "100");
        w.boxes.setText(181, "100");
        w.form.busyPointer = true;
        w.controls.option(ctl::OptITF).select(0);
        // Input and computed ITF boxes alike end empty, disabled and grey.
        for (const int n : {155, 156, 157, 158, 159, 160, 163, 164, 181}) {
            EXPECT_EQ(w.boxes.text(n), "") << "box " << n;
            EXPECT_FALSE(w.boxes.box(n).enabled) << "box " << n;
            EXPECT_EQ(w.boxes.box(n).color, BoxColor::Grey) << "box " << n;
        }
        // Boxes 161, 165 and 565 are checked only for being emptied.
        for (const int n : {161, 165, 565}) {
            EXPECT_EQ(w.boxes.text(n), "") << "box " << n;
        }
        EXPECT_FALSE(w.controls.tabs(ctl::SSTab1).isVisible(6));
        EXPECT_EQ(w.form.busyPointer, c.pointerAfter);
    }
}

// --- ITAN and the payments on account -----------------------------------------

class Itan : public test::OpeningFixture {
protected:
    // Handlers first, then eight payments on account: kinds 4, 7, 8 and 9, each for two periods.
    // Boxes 126, 131 and 279 start filled so that their emptying can be seen.
    void SetUp() override {
        FrmQZNRectification::install(form);
        db().execute("DELETE FROM TMPACTA");
        for (const char* kind : {"4", "7", "8", "9"}) {
            for (const char* period : {"200604", "200605"}) {
                test::insertRow(db(), "TMPACTA", {{"per_pag", period}, {"tipo_asist", kind}});
            }
        }
        for (const int n : {126, 131, 279}) {
            boxes.setText(n, "(1,000)");
        }
    }
    // The kinds of the payments left, one per row in order.
    QString kindsLeft() {
        // Sorting by kind and then period gives two entries per kind, as in "4,4,7,7,8,8,9,9".
        return rows("SELECT tipo_asist FROM TMPACTA ORDER BY tipo_asist, per_pag").join(u',');
    }
    void expectClosed(std::initializer_list<int> numbers) {
        for (const int n : numbers) {
            EXPECT_EQ(boxes.text(n), "") << "box " << n;
            EXPECT_FALSE(boxes.box(n).enabled) << "box " << n;
            EXPECT_EQ(boxes.box(n).color, BoxColor::Grey) << "box " << n;
        }
    }
    // An assistant box is enabled and cyan. Its text is not checked.
    void expectAssistant(std::initializer_list<int> numbers) {
        for (const int n : numbers) {
            EXPECT_TRUE(boxes.box(n).enabled) << "box " << n;
            EXPECT_EQ(boxes.box(n).color, BoxColor::Cyan) << "box " << n;
        }
    }
};

TEST_F(Itan, SiOpensTheAnnexQuestionAndThePaymentBoxes) {
    controls.option(ctl::OptItan).select(1);
    EXPECT_TRUE(controls.field(ctl::Label1[68]).enabled);
    EXPECT_TRUE(controls.option(ctl::OptItanAnexo).enabled[0]);
    EXPECT_TRUE(controls.option(ctl::OptItanAnexo).enabled[1]);
    expectAssistant({126, 131});
    // A Si removes no payment.
    EXPECT_EQ(kindsLeft(), "4,4,7,7,8,8,9,9");
}

TEST_F(Itan, NoRemovesTheItanPaymentsAndClosesEverythingBelow) {
    controls.option(ctl::OptItan).select(1);
    controls.option(ctl::OptItanAnexo).select(1);
    controls.check(ctl::chkItanPagos[1]).set(1);
    // No after the annex and the credit use removes kinds 7 and 9, keeping 4 and 8.
    controls.option(ctl::OptItan).select(0);
    EXPECT_EQ(kindsLeft(), "4,4,8,8");
    expectClosed({126, 131, 279});
    // The annex answer goes back to none (-1), and the question is disabled.
    EXPECT_EQ(controls.option(ctl::OptItanAnexo).value(), -1);
    EXPECT_FALSE(controls.option(ctl::OptItanAnexo).enabled[1]);
    for (const QString& use : QStringList{ctl::chkItanPagos[0], ctl::chkItanPagos[1]}) {
        EXPECT_EQ(controls.check(use).value(), 0) << use;
        EXPECT_FALSE(controls.check(use).enabled) << use;
    }
    // A removal that succeeds shows no message.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Itan, TheAnnexReplacesBox279AndNoTakesItBack) {
    controls.option(ctl::OptItan).select(1);
    controls.option(ctl::OptItanAnexo).select(1);
    // The annex Si removes only the kind-9 payments and closes boxes 131 and 279.
    EXPECT_EQ(kindsLeft(), "4,4,7,7,8,8");
    expectClosed({131, 279});
    EXPECT_TRUE(controls.field(ctl::Label1[67]).enabled);
    EXPECT_TRUE(controls.check(ctl::chkItanPagos[0]).enabled);
    EXPECT_TRUE(controls.check(ctl::chkItanPagos[1]).enabled);

    controls.check(ctl::chkItanPagos[1]).set(1);
    // No to the annex also removes kind 7, since the credit use is dropped. It closes box 126,
    // reopens 131 as an assistant box and reopens 279 white.
    controls.option(ctl::OptItanAnexo).select(0);
    EXPECT_EQ(kindsLeft(), "4,4,8,8");
    expectClosed({126});
    expectAssistant({131});
    EXPECT_TRUE(boxes.box(279).enabled);
    EXPECT_EQ(boxes.box(279).color, BoxColor::White);
    EXPECT_FALSE(controls.field(ctl::Label1[67]).enabled);
    EXPECT_EQ(controls.check(ctl::chkItanPagos[1]).value(), 0);
}

// Box 126 and the kind-7 payments follow chkItanPagos[1]. chkItanPagos[0] on its own never reopens
// them.
TEST_F(Itan, Box126FollowsTheCreditUse) {
    controls.option(ctl::OptItan).select(1);
    controls.option(ctl::OptItanAnexo).select(1);
    controls.check(ctl::chkItanPagos[1]).set(1);
    expectAssistant({126});
    EXPECT_EQ(kindsLeft(), "4,4,7,7,8,8");
    // "Gasto" while "Crédito" is checked keeps box 126.
    controls.check(ctl::chkItanPagos[0]).set(1);
    expectAssistant({126});
    EXPECT_EQ(kindsLeft(), "4,4,7,7,8,8");
    // Unchecking the credit use closes box 126 and removes the kind-7 payments.
    controls.check(ctl::chkItanPagos[1]).set(0);
    expectClosed({126});
    EXPECT_EQ(kindsLeft(), "4,4,8,8");
    // "Gasto" while "Crédito" is unchecked removes the kind-7 payments again.
    test::insertRow(db(), "TMPACTA", {{"per_pag", "200606"}, {"tipo_asist", "7"}});
    controls.check(ctl::chkItanPagos[0]).set(0);
    expectClosed({126});
    EXPECT_EQ(kindsLeft(), "4,4,8,8");
}

TEST_F(Itan, AFailedRemovalIsReportedAndTheAnswerGoesOn) {
    // SQLite's RAISE(ABORT) makes each delete of a kind-9 row fail.
    db().execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON TMPACTA "
                 "WHEN OLD.tipo_asist = '9' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    controls.option(ctl::OptItan).select(0);
    // Nothing was removed: the kind-7 rows went back with the refused ones.
    EXPECT_EQ(kindsLeft(), "4,4,7,7,8,8,9,9");
    ASSERT_EQ(messages.shown().size(), 1U);
    // The failure is shown as one critical message, and the handler goes on with the boxes.
    EXPECT_TRUE(messages.shown().front().text.startsWith("Error Número : "));
    EXPECT_EQ(messages.shown().front().icon, Icon::Critical);
    // The boxes close all the same; the payments still there are still summed.
    for (const int n : {126, 131, 279}) {
        EXPECT_FALSE(boxes.box(n).enabled) << "box " << n;
    }
    EXPECT_EQ(boxes.text(279), "");
}

// --- Opening a rectifying return ------------------------------------------------

class RectificationOpening : public test::OpeningFixture {
protected:
    void SetUp() override {
        // Regime handlers are installed before the rectification handlers.
        FrmQZNRegime::install(form);
        FrmQZNRectification::install(form);
    }
    // Stores each box number with its value for the opening to read.
    void store(const std::vector<std::pair<const char*, const char*>>& stored) {
        for (const auto& [casilla, valor] : stored) {
            test::insertBox(db(), casilla, valor);
        }
    }
};

TEST_F(RectificationOpening, ARectifyingReturnKeepsItsItfBoxes) {
    store(
        {{"805", "1"}, {"871", "11"}, {"878", "1"}, {"155", "1000"}, {"156", "400"}, {"113", "0"}});
    ASSERT_TRUE(openStored());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(controls.option(ctl::OptRectifica).isSelected(1));
    EXPECT_EQ(controls.check(ctl::ChkRenta).value(), 1);
    EXPECT_EQ(controls.check(ctl::ChkITF).value(), 1);
    EXPECT_TRUE(controls.option(ctl::OptITF).isSelected(1));
    EXPECT_EQ(boxes.text(155), "1,000");
    EXPECT_EQ(boxes.text(156), "400");
    EXPECT_TRUE(boxes.box(155).enabled);
    EXPECT_TRUE(controls.tabs(ctl::SSTab1).isVisible(6));
    // The opening shows no notice and leaves the return unchanged.
    EXPECT_FALSE(form.AlgunCambio);
}

// The ITAN answers restored by the opening close box 279 over what the
// return stored in it: a save right after stores it again as it was.
TEST(ItanOpening, TheItanAnswersRestoredKeepTheStoredBalance) {
    using Answers = std::vector<std::pair<const char*, const char*>>;
    // Both ITAN answer sets are tried: 824 No, and 824 Si with 825 Si.
    for (const Answers& answers : {Answers{{"824", "0"}}, Answers{{"824", "1"}, {"825", "1"}}}) {
        SCOPED_TRACE(answers.size());
        test::ReturnWorld world;
        FrmQZNRectification::install(world.form);
        for (const auto& [casilla, valor] : answers) {
            test::insertBox(world.db(), casilla, valor);
        }
        // A domiciled company with a tax of 15,000 and no asset-tax
        // payments: the ITAN balance not applied is 0.
        for (const auto& [casilla, valor] :
             Answers{{"100", "50000"}, {"807", "1"}, {"113", "15000"}, {"279", "0"}}) {
            test::insertBox(world.db(), casilla, valor);
        }
        ASSERT_TRUE(world.openStored());
        EXPECT_EQ(world.boxes.text(506), "15,000");
        // Box 279 shows the stored 0 as "(0)" and is closed.
        EXPECT_EQ(world.boxes.text(279), "(0)");
        EXPECT_FALSE(world.boxes.box(279).enabled);
    }
}

// An income-tax-only rectification opens with the ITF unchecked and answered No, tab 6 hidden, tab
// 2 shown and box 155 closed.
TEST_F(RectificationOpening, ARectificationOfTheIncomeTaxAloneOpensWithoutItf) {
    store({{"805", "1"}, {"871", "10"}, {"878", "0"}});
    ASSERT_TRUE(openStored());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(controls.check(ctl::ChkRenta).value(), 1);
    EXPECT_EQ(controls.check(ctl::ChkITF).value(), 0);
    EXPECT_TRUE(controls.option(ctl::OptITF).isSelected(0));
    EXPECT_FALSE(controls.tabs(ctl::SSTab1).isVisible(6));
    EXPECT_TRUE(controls.tabs(ctl::SSTab1).isVisible(2));
    EXPECT_FALSE(boxes.box(155).enabled);
}

} // namespace
