// Moving between the tabs of the return form: the help topics, the check of
// the identification on leaving its tab, the preparation of the pages and
// the notices of the financial statements.
#include "frm_qzn_handlers.h"
#include "frm_qzn_tabs.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertBox;
using kvr::test::insertRow;
using kvr::test::kRuc;

namespace {

const QString kNotReady = QStringLiteral("Falta responder una pregunta de la identificación.");

class Tabs : public test::OpeningFixture {
protected:
    void SetUp() override {
        installFrmQZNHandlers(form);
        // The identification check stands in for the full one: it fails while
        // `incomplete` is set, as the full check does (message, first tab).
        form.setIdentificationCheck([this](FrmQZNModel& f) {
            ++checks;
            if (!incomplete) {
                return true;
            }
            f.controls().tabs(ctl::SSTab1).current = 0;
            f.services().messages->critical(kNotReady, f.caption);
            f.controls().requestFocus(ctl::CmdCancelar);
            f.busyPointer = false;
            return false;
        });
    }

    // The user chooses a tab: its click handler, then the tab control takes the focus.
    void choose(QLatin1StringView tabs, int tab) {
        const QString name = tabs;
        controls.tabs(name).select(tab);
        controls.raise(name, ControlEvent::GotFocus);
    }

    QStringList shownTexts() const {
        QStringList texts;
        for (const MessageBox& box : messages.shown()) {
            texts << box.text;
        }
        return texts;
    }

    int checks = 0;
    bool incomplete = false;
};

TEST_F(Tabs, EveryTabSetsItsHelpTopic) {
    ASSERT_TRUE(openStored());
    const std::vector<std::tuple<QLatin1StringView, int, int>> cases{
        {ctl::SSTab1, 0, 1043},
        {ctl::SSTab1, 1, 1035}, // the statements hand on to their first
                                // page
        {ctl::SSTab1, 2, 1045},
        {ctl::SSTab1, 3, 1032},
        {ctl::SSTab1, 4, 1033},
        {ctl::SSTab1, 5, 1049},
        {ctl::SSTab1, 6, 1046},
        {ctl::SSTab2, 4, 1043},
        {ctl::SSTab3, 1, 1040},
        {ctl::SSTab3, 3, 1036},
        {ctl::SSTab3, 5, 1039},
        {ctl::SSTab4, 0, 1049},
        {ctl::SSTab4, 2, 1052},
        {ctl::SSTab4, 6, 1031},
        {ctl::SSTab4, 9, 1053},
        {ctl::SSTab6, 1, 1050},
        {ctl::SSTab7, 0, 1051},
    };
    for (const auto& [tabs, tab, help] : cases) {
        choose(tabs, tab);
        EXPECT_EQ(form.helpContext, help) << tabs << " tab " << tab;
    }
}

TEST_F(Tabs, LeavingAnIncompleteIdentificationComesBackWithTheMessage) {
    insertBox(db(), "805", "0"); // not a rectification: the income tax is covered
    ASSERT_TRUE(openStored());
    incomplete = true;
    choose(ctl::SSTab1, 1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 0);
    EXPECT_EQ(shownTexts(), QStringList{kNotReady});
    EXPECT_NE(form.helpContext, 1035); // the statements were not prepared
    EXPECT_FALSE(form.busyPointer);
    EXPECT_EQ(controls.takeFocusRequest(), ctl::CmdCancelar);

    // Once complete, the same choice prepares the statements.
    incomplete = false;
    choose(ctl::SSTab1, 1);
    EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 1);
    EXPECT_EQ(form.helpContext, 1035);
    EXPECT_EQ(controls.takeFocusRequest(), "TxtValor_300");
}

TEST(TabsCheck, OnlyAReturnThatCoversTheIncomeTaxIsChecked) {
    // Answers of the rectification question and its income-tax check box.
    const std::vector<std::tuple<const char*, const char*, int>> cases{
        {"", "", 0},    // neither answer: no check
        {"0", "", 1},   // a first return
        {"1", "10", 1}, // a rectification of the income tax
        {"1", "01", 0}, // a rectification of the ITF only
    };
    for (const auto& [rectifica, covered, expected] : cases) {
        test::ReturnWorld world;
        installFrmQZNHandlers(world.form);
        int checks = 0;
        world.form.setIdentificationCheck([&checks](FrmQZNModel&) {
            ++checks;
            return true;
        });
        if (*rectifica) {
            insertBox(world.db(), "805", rectifica);
        }
        if (*covered) {
            insertBox(world.db(), "871", covered);
        }
        ASSERT_TRUE(world.openStored());
        if (!*rectifica) {
            world.controls.option(ctl::OptRectifica).clear(); // "No" is its design answer
        }
        world.controls.tabs(ctl::SSTab1).select(2);
        world.controls.raise(ctl::SSTab1, ControlEvent::GotFocus);
        EXPECT_EQ(checks, expected) << "805=" << rectifica << " 871=" << covered;
    }
}

TEST_F(Tabs, TheDebtPageOpensAndClosesItsBoxes) {
    ASSERT_TRUE(openStored());
    BoxStore& b = boxes;
    // Without mining, a positive balance of box 139 on a first return:
    // box 137 emptied and closed, 141 and 145 open, the focus on 141.
    controls.option(ctl::OptRectifica).preset(0);
    b.setText(113, "500");
    b.setText(137, "1");
    choose(ctl::SSTab1, 4);
    EXPECT_EQ(b.text(139), "500");
    EXPECT_EQ(b.text(137), "");
    EXPECT_FALSE(b.box(137).enabled);
    EXPECT_TRUE(b.box(141).enabled);
    EXPECT_TRUE(b.box(145).enabled);
    EXPECT_EQ(controls.takeFocusRequest(), "TxtValor_141");

    // With mining answered Si and box 138 zero: 137 emptied and closed, 141
    // and 145 closed and emptied (the form is not loading).
    controls.option(ctl::OptMineria).preset(1);
    b.setText(141, "20");
    choose(ctl::SSTab1, 4);
    EXPECT_EQ(b.text(137), "");
    EXPECT_FALSE(b.box(137).enabled);
    EXPECT_FALSE(b.box(141).enabled);
    EXPECT_EQ(b.text(141), "");
    EXPECT_FALSE(b.box(145).enabled);
}

TEST_F(Tabs, TheStatementsNoticesFollowTheAnswers) {
    ASSERT_TRUE(openStored());
    controls.option(ctl::OptHidrocarburos).preset(1);
    choose(ctl::SSTab3, 2);
    EXPECT_EQ(shownTexts(),
              QStringList{"La información ingresada es consolidada sólo para efectos de la "
                          "presentación y no para la determinación del Impuesto"});
    messages.clear();
    choose(ctl::SSTab3, 4); // the mining and hydrocarbons pages give no notice
    EXPECT_TRUE(messages.shown().empty());

    controls.option(ctl::OptHidrocarburos).preset(0);
    controls.option(ctl::OptConvEstab).preset(1);
    controls.option(ctl::OptContMonExt).preset(0);
    choose(ctl::SSTab3, 0);
    EXPECT_EQ(shownTexts(), QStringList{"Debe ingresar la información ajustada por inflación"});
}

TEST_F(Tabs, ASentReturnShowsNoNotice) {
    insertBox(db(), "822", "1", kRuc, QStringLiteral("1"));
    ASSERT_TRUE(openSent(QStringLiteral("1"), QStringLiteral("0")));
    controls.option(ctl::OptMineria).preset(1);
    choose(ctl::SSTab3, 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Tabs, TheNonDomiciledPageMakesNewTheDefaultUntilTheNextEntry) {
    ASSERT_TRUE(openStored());
    choose(ctl::SSTab4, 3);
    EXPECT_EQ(form.defaultButton, ctl::cmdNoDomic[0]);
    EXPECT_EQ(form.helpContext, 1042);
    choose(ctl::SSTab4, 4);
    EXPECT_EQ(form.defaultButton, "");
    choose(ctl::SSTab4, 3);
    choose(ctl::SSTab1, 0);
    EXPECT_EQ(form.defaultButton, "");
}

TEST_F(Tabs, TheStatementsShowTheTrialBalanceAsItIsNow) {
    ASSERT_TRUE(openStored());
    const int before = form.list(ctl::grdBalanceAPP).rowCount();
    insertRow(db(), "TMPFMBWBALANCE", {{"codigo", "999"}, {"descrip", "IMPORTADA"}});
    choose(ctl::SSTab1, 1);
    EXPECT_EQ(form.list(ctl::grdBalanceAPP).rowCount(), before + 1);
}

// Both notices of the statements come one after the other, before the page's
// first box is asked for: no box takes the focus under a notice still to be
// answered.
TEST(TabsNotices, BothNoticesComeBeforeThePagesFirstBoxIsFocused) {
    // Records, with each box shown, whether the form had asked for a focus.
    struct FocusAtEachNotice final : Messages {
        const ControlRegistry* controls = nullptr;
        std::vector<std::pair<QString, bool>> shown;
        Answer show(const MessageBox& box) override {
            shown.emplace_back(box.text, controls->hasFocusRequest());
            return Answer::Ok;
        }
    } messages;
    FrmQZNModel form = returnFormModel({nullptr, &messages});
    installFrmQZNHandlers(form);
    ControlRegistry& controls = form.controls();
    messages.controls = &controls;
    controls.option(ctl::OptMineria).preset(1);
    controls.option(ctl::OptConvEstab).preset(1);
    controls.option(ctl::OptContMonExt).preset(0);
    const std::vector<std::pair<QString, bool>> notices{
        {"La información ingresada es consolidada sólo para efectos de la presentación y no "
         "para la determinación del Impuesto",
         false},
        {"Debe ingresar la información ajustada por inflación", false}};
    for (const auto& [tab, box] : std::vector<std::pair<int, int>>{{1, 331}, {2, 461}, {0, 300}}) {
        SCOPED_TRACE(tab);
        messages.shown.clear();
        controls.tabs(ctl::SSTab3).select(tab);
        controls.raise(ctl::SSTab3, ControlEvent::GotFocus);
        EXPECT_EQ(messages.shown, notices);
        EXPECT_EQ(controls.takeFocusRequest(), QStringLiteral("TxtValor_%1").arg(box));
    }
}

} // namespace
