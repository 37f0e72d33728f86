// Tests of the income-statement calculations: net sales, the profit/loss
// pairs and the copy of the result before tax into boxes 100 and 101.
#include "form_fixture.h"
#include "frm_qzn_model.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kvr;

namespace {

using Method = void (FrmQZNModel::*)();
using test::Texts;

// Each case names the calculation to run by member pointer, the box texts written before it and
// the texts expected after.
struct IncomeStatementCase {
    const char* what;
    Method method;
    Texts given;
    Texts expected;
};

// Runs each calculation alone on a fresh form: the change handling is off,
// so only the boxes the calculation writes change.
void runAlone(const std::vector<IncomeStatementCase>& cases) {
    for (const IncomeStatementCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::runCalculationAlone(c.method, c.given, c.expected);
    }
}

// Net sales in 463 are box 461 less box 462 by absolute values, never below 0: 1,000 less (200)
// gives 800, and 100 less 300 gives 0.
TEST(IncomeStatementCalc, NetSales) {
    runAlone({
        {"discount typed in parentheses",
         &FrmQZNModel::Calcular463,
         {{461, "1,000"}, {462, "(200)"}},
         {{463, "800"}}},
        {"discounts above sales",
         &FrmQZNModel::Calcular463,
         {{461, "100"}, {462, "300"}},
         {{463, "0"}}},
        {"all empty", &FrmQZNModel::Calcular463, {}, {{463, "0"}}},
        {"sales typed in parentheses",
         &FrmQZNModel::Calcular463,
         {{461, "(1,234,567)"}, {462, ""}},
         {{463, "1,234,567"}}},
    });
}

// Each pair puts a profit in its first box and a loss in parentheses in its second, the other
// showing 0 or (0). Traces: 1,500 less (500) is 1,000; a gross loss of (500) less 100 carries on
// as (600); box 473 adds even in parentheses, 1,000 + 100 = 1,100; 1,000 less 1,200 in 486 is
// (200) in 489 and 101; 1,000 less (1,500) in 490 is (500).
TEST(IncomeStatementCalc, ProfitLossPairs) {
    runAlone({
        {"gross loss",
         &FrmQZNModel::Calcular466y467,
         {{463, "0"}, {464, "500"}},
         {{466, "0"}, {467, "(500)"}}},
        {"gross result zero",
         &FrmQZNModel::Calcular466y467,
         {{463, "800"}, {464, "800"}},
         {{466, "0"}, {467, "(0)"}}},
        {"gross profit, cost in parentheses",
         &FrmQZNModel::Calcular466y467,
         {{463, "1,500"}, {464, "(500)"}},
         {{466, "1,000"}, {467, "(0)"}}},
        {"operating loss carries the gross loss",
         &FrmQZNModel::Calcular470y471,
         {{466, "0"}, {467, "(500)"}, {468, "100"}, {469, ""}},
         {{470, "0"}, {471, "(600)"}}},
        {"operating profit",
         &FrmQZNModel::Calcular470y471,
         {{466, "10,000"}, {467, "(0)"}, {468, "1,000"}, {469, "(2,000)"}},
         {{470, "7,000"}, {471, "(0)"}}},
        {"every line of the result before profit sharing",
         &FrmQZNModel::Calcular484y485,
         {{470, "10,000"},
          {471, "(0)"},
          {472, "1,000"},
          {473, "200"},
          {475, "300"},
          {476, "400"},
          {477, "500"},
          {478, "(600)"},
          {480, "700"}},
         {{484, "9,100"}, {485, "(0)"}}},
        {"added line typed in parentheses still adds",
         &FrmQZNModel::Calcular484y485,
         {{470, "1,000"}, {471, "(0)"}, {473, "(100)"}},
         {{484, "1,100"}, {485, "(0)"}}},
        {"loss before profit sharing",
         &FrmQZNModel::Calcular484y485,
         {{470, "0"}, {471, "(2,000)"}, {477, "500"}},
         {{484, "0"}, {485, "(1,500)"}}},
        {"all inputs empty", &FrmQZNModel::Calcular484y485, {}, {{484, "0"}, {485, "(0)"}}},
        {"profit before tax copied to 100 and 101",
         &FrmQZNModel::Calcular487y489,
         {{484, "12,345"}, {485, "(0)"}},
         {{487, "12,345"}, {489, "(0)"}, {100, "12,345"}, {101, "(0)"}}},
        {"loss before tax copied to 100 and 101",
         &FrmQZNModel::Calcular487y489,
         {{484, "1,000"}, {485, "(0)"}, {486, "1,200"}},
         {{487, "0"}, {489, "(200)"}, {100, "0"}, {101, "(200)"}}},
        {"result of the year: profit",
         &FrmQZNModel::Calcular492y493,
         {{487, "1,000"}, {489, "(0)"}, {490, "300"}},
         {{492, "700"}, {493, "(0)"}}},
        {"result of the year: loss",
         &FrmQZNModel::Calcular492y493,
         {{487, "0"}, {489, "(200)"}, {490, ""}},
         {{492, "0"}, {493, "(200)"}}},
        {"tax larger than the profit",
         &FrmQZNModel::Calcular492y493,
         {{487, "1,000"}, {489, "(0)"}, {490, "(1,500)"}},
         {{492, "0"}, {493, "(500)"}}},
    });
}

// The writes already ran the chain through the change handling. The calculations called afterwards
// therefore change no text and dispatch nothing; 2,000 less 2,500 shows (500).
TEST(IncomeStatementCalc, RunningTwiceChangesNothing) {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    form.boxes().setText(461, "2,000");
    form.boxes().setText(464, "2,500");
    const long before = form.boxes().dispatchCount();
    form.Calcular466y467();
    form.Calcular470y471();
    EXPECT_EQ(form.boxes().dispatchCount(), before);
    EXPECT_EQ(form.boxes().text(467), "(500)");
}

class IncomeStatementChain : public test::FormFixture {
protected:
};

// Traced: 5,000 - 1,000 = 4,000; less 1,500 is 2,500; less 500 is 2,000; plus 100 is 2,100; less
// 300 is 1,800, copied to 100; less 600 is 1,200.
TEST_F(IncomeStatementChain, TypedLinesRippleDownToTheTaxDetermination) {
    boxes.setText(461, "5,000");
    boxes.setText(462, "(1,000)");
    boxes.setText(464, "1,500");
    boxes.setText(468, "500");
    boxes.setText(473, "(100)");
    boxes.setText(486, "300");
    boxes.setText(490, "600");
    expectTexts({{463, "4,000"},
                 {466, "2,500"},
                 {467, "(0)"},
                 {470, "2,000"},
                 {471, "(0)"},
                 {484, "2,100"},
                 {485, "(0)"},
                 {487, "1,800"},
                 {489, "(0)"},
                 {100, "1,800"},
                 {101, "(0)"},
                 {492, "1,200"},
                 {493, "(0)"}});
    EXPECT_TRUE(form.AlgunCambio);
}

TEST_F(IncomeStatementChain, ProfitTurningIntoLossBeforeTax) {
    boxes.setText(461, "1,300");
    boxes.setText(486, "300");
    expectTexts({{487, "1,000"}, {489, "(0)"}, {100, "1,000"}, {101, "(0)"}, {492, "1,000"}});
    boxes.setText(486, "1,500");
    expectTexts(
        {{487, "0"}, {489, "(200)"}, {100, "0"}, {101, "(200)"}, {492, "0"}, {493, "(200)"}});
}

// Box 100 is overwritten after the first run, so changing the tax in 490 must recompute 492 as
// 1,000 - 400 = 600 without rewriting box 100.
TEST_F(IncomeStatementChain, IncomeTaxRecomputesOnlyTheResultOfTheYear) {
    boxes.setText(461, "1,000");
    ASSERT_EQ(boxes.text(100), "1,000");
    boxes.setText(100, "999"); // a later change would show if 100 were rewritten
    boxes.setText(490, "400");
    expectTexts({{492, "600"}, {493, "(0)"}, {100, "999"}, {101, "(0)"}});
}

TEST_F(IncomeStatementChain, SameNetSalesRecomputesNothingFurther) {
    boxes.setText(461, "1,000");
    const long before = boxes.dispatchCount();
    // One dispatch for 462's own change: 1,000 less 0 leaves 463 as it was, so nothing further is
    // dispatched.
    boxes.setText(462, "0"); // 463 stays "1,000"
    EXPECT_EQ(boxes.dispatchCount(), before + 1);
    EXPECT_EQ(boxes.text(463), "1,000");
}

} // namespace
