// Tests of the balance-sheet totals: assets, liabilities, equity and
// liabilities plus equity.
#include "form_fixture.h"
#include "frm_qzn_model.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kvr;

namespace {

using Method = void (FrmQZNModel::*)();
using test::Texts;

struct BalanceSheetCase {
    const char* what;
    Texts given;
    QString expected;
};

// Runs one calculation alone on a fresh form for each case (the change
// handling is off) and checks its total box.
void runAlone(Method method, int totalBox, const std::vector<BalanceSheetCase>& cases) {
    // The total box starts as "stale", so every case proves the calculation writes it, even "".
    for (const BalanceSheetCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::runCalculationAlone(method, c.given, {{totalBox, c.expected}}, {{totalBox, "stale"}});
    }
}

// Each box gets 1, so the total equals the count of boxes and shows that each is added once.
Texts eachBoxOne(const std::vector<int>& list) {
    Texts texts;
    for (int box : list) {
        texts[box] = "1";
    }
    return texts;
}

TEST(BalanceSheetCalc, TotalAssets330) {
    // 300 less 303 and 328: 1000 - 200 - 300 = 500. With no line present the total is empty, but
    // 303 at "(0)" counts as present and gives "0". A negative total is shown in parentheses.
    runAlone(&FrmQZNModel::Calcular330, 330,
             {
                 {"all empty", {}, ""},
                 {"single zero", {{300, "0"}}, "0"},
                 {"provision and depreciation subtracted",
                  {{300, "1,000"}, {303, "200"}, {328, "(300)"}},
                  "500"},
                 {"only the provision", {{303, "500"}}, "(500)"},
                 {"provision shown as (0) is not empty", {{303, "(0)"}}, "0"},
                 {"added line typed in parentheses", {{301, "(700)"}, {300, "200"}}, "(500)"},
                 {"amortisation subtracted", {{325, "1,000"}, {326, "(100)"}}, "900"},
                 {"every added line",
                  eachBoxOne({300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316,
                              317, 325, 327, 329}),
                  "18"},
                 {"boxes outside the total are ignored", {{331, "5"}, {344, "5"}, {461, "5"}}, ""},
             });
}

TEST(BalanceSheetCalc, TotalLiabilities342) {
    // A negative liabilities total shows a minus sign, not parentheses.
    runAlone(
        &FrmQZNModel::Calcular342, 342,
        {
            {"all empty", {}, ""},
            {"negative shows a minus sign", {{331, "(900)"}}, "-900"},
            {"single zero", {{341, "0"}}, "0"},
            {"every line", eachBoxOne({331, 332, 333, 335, 336, 337, 338, 339, 340, 341}), "10"},
            {"thousands", {{335, "1,500,000"}, {337, "2,500"}}, "1,502,500"},
        });
}

TEST(BalanceSheetCalc, TotalEquity356) {
    // 356 always writes a figure; 353 and 355 are subtracted and 354 is added with its sign: 2000
    // - 500 - 300 = 1200.
    runAlone(
        &FrmQZNModel::Calcular356, 356,
        {
            {"all empty gives zero", {}, "0"},
            {"loss of the year", {{344, "1,000"}, {355, "1,500"}}, "(500)"},
            {"negative results by amount, profit with its sign",
             {{352, "2,000"}, {353, "500"}, {354, "(300)"}},
             "1,200"},
            {"every added line", eachBoxOne({344, 345, 346, 347, 348, 349, 350, 352, 354}), "9"},
        });
}

TEST(BalanceSheetCalc, LiabilitiesAndEquity358) {
    // 342 plus 356, negative in parentheses: an empty 342 reads 0.
    runAlone(&FrmQZNModel::Calcular358, 358,
             {
                 {"sum", {{342, "2,000"}, {356, "(500)"}}, "1,500"},
                 {"empty liabilities", {{342, ""}, {356, "0"}}, "0"},
                 {"both empty", {}, "0"},
                 {"liabilities with a minus sign", {{342, "-900"}, {356, "0"}}, "(900)"},
             });
}

class BalanceSheetChain : public test::FormFixture {
protected:
};

// Through the change handlers, 303 is rewritten as "(200)" and 330 follows each line.
TEST_F(BalanceSheetChain, AssetLinesRecomputeTheTotal) {
    boxes.setText(300, "1,000");
    EXPECT_EQ(boxes.text(330), "1,000");
    boxes.setText(303, "200");
    EXPECT_EQ(boxes.text(303), "(200)");
    EXPECT_EQ(boxes.text(330), "800");
    boxes.setText(328, "(300)");
    EXPECT_EQ(boxes.text(330), "500");
}

// An emptied 303 is rewritten as "(0)", so 330 still shows "0".
TEST_F(BalanceSheetChain, EmptiedProvisionStillGivesANumber) {
    boxes.setText(303, "500");
    EXPECT_EQ(boxes.text(330), "(500)");
    boxes.setText(303, "");
    EXPECT_EQ(boxes.text(303), "(0)");
    EXPECT_EQ(boxes.text(330), "0");
}

TEST_F(BalanceSheetChain, LiabilityAndEquityLines) {
    boxes.setText(331, "(900)");
    EXPECT_EQ(boxes.text(342), "-900");
    EXPECT_EQ(boxes.text(356), "0");
    EXPECT_EQ(boxes.text(358), "(900)");
    boxes.setText(331, "");
    EXPECT_EQ(boxes.text(342), "");
    EXPECT_EQ(boxes.text(356), "0");
    EXPECT_EQ(boxes.text(358), "0");
    boxes.setText(344, "1,000");
    boxes.setText(355, "1,500");
    EXPECT_EQ(boxes.text(356), "(500)");
    EXPECT_EQ(boxes.text(358), "(500)");
    // A change of a total by itself recomputes nothing.
    boxes.setText(342, "2,000");
    EXPECT_EQ(boxes.text(358), "(500)");
    // A liability line recomputes 342 and then 358: 2000 + (-500) = 1500.
    boxes.setText(332, "2,000");
    EXPECT_EQ(boxes.text(342), "2,000");
    EXPECT_EQ(boxes.text(358), "1,500");
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
