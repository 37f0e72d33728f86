// Tests of the ITF chain, the balances of the tax debt and the total amount
// to pay.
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

// Texts written before the calculation, and the texts expected after it.
struct ItfCase {
    const char* what;
    Texts given;
    Texts expected;
};

// Runs one calculation alone on a fresh form for each case: the change
// handling is off, so only the boxes the calculation writes change.
void runAlone(Method method, const std::vector<ItfCase>& cases) {
    for (const ItfCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::runCalculationAlone(method, c.given, c.expected);
    }
}

// Box 157 is 155 less 156, never below 0. It is emptied only when both inputs are empty, and cash
// alone gives 0.
TEST(ItfCalc, PaymentsByOtherMeans157) {
    runAlone(&FrmQZNModel::Calcular157,
             {
                 {"total less cash", {{155, "100,000"}, {156, "40,000"}}, {{157, "60,000"}}},
                 {"no total, cash typed", {{155, ""}, {156, "300"}}, {{157, "0"}}},
                 {"no cash", {{155, "1,000"}, {156, ""}}, {{157, "1,000"}}},
                 {"both empty", {{155, ""}, {156, ""}, {157, "5"}}, {{157, ""}}},
                 {"cash shows zero", {{155, ""}, {156, "0"}}, {{157, "0"}}},
             });
}

// Box 158 is 15% of 155, rounded half away from zero, with a minus sign rather than parentheses.
// So 30 gives 4.5, shown as 5; 50 gives 7.5, shown as 8; 1,003 gives 150.45, shown as 150; and
// (30) gives -5.
TEST(ItfCalc, FifteenPercent158) {
    runAlone(&FrmQZNModel::Calcular158,
             {
                 {"plain", {{155, "100,000"}}, {{158, "15,000"}}},
                 {"half goes up", {{155, "30"}}, {{158, "5"}}},
                 {"another half", {{155, "50"}}, {{158, "8"}}},
                 {"below the half", {{155, "1,003"}}, {{158, "150"}}},
                 {"keeps the sign of 155", {{155, "(1,000)"}}, {{158, "-150"}}},
                 {"negative half goes away from zero", {{155, "(30)"}}, {{158, "-5"}}},
                 {"zero", {{155, "0"}}, {{158, "0"}}},
                 {"empty", {{155, ""}, {158, "9"}}, {{158, ""}}},
             });
}

// Box 159 is 157 less 158, never below 0: 60,000 - 15,000 = 45,000.
TEST(ItfCalc, TaxableBase159) {
    runAlone(&FrmQZNModel::Calcular159,
             {
                 {"excess", {{157, "60,000"}, {158, "15,000"}}, {{159, "45,000"}}},
                 {"no excess", {{157, "0"}, {158, "15,000"}}, {{159, "0"}}},
                 {"only 157", {{157, "700"}, {158, ""}}, {{159, "700"}}},
                 {"both empty", {{159, "1"}}, {{159, ""}}},
             });
}

// Box 160 is the base times 0.0016, rounded: 45,000 gives 72, 3,437 gives 5.4992 and so 5, and
// 3,438 gives 5.5008 and so 6. A negative or empty base empties it.
TEST(ItfCalc, ItfToPay160) {
    runAlone(&FrmQZNModel::Calcular160,
             {
                 {"base 45,000", {{159, "45,000"}}, {{160, "72"}}},
                 {"base one million", {{159, "1,000,000"}}, {{160, "1,600"}}},
                 {"rounds down", {{159, "3,437"}}, {{160, "5"}}},
                 {"rounds up", {{159, "3,438"}}, {{160, "6"}}},
                 {"zero base", {{159, "0"}}, {{160, "0"}}},
                 {"negative base empties", {{159, "-100"}, {160, "3"}}, {{160, ""}}},
                 {"empty base empties", {{159, ""}, {160, "3"}}, {{160, ""}}},
             });
}

// Box 160 is copied, grouped, into 161 and 565. A negative value empties both, but an empty 160
// empties only 161.
TEST(ItfCalc, BalanceInFavourOfTheTreasury161) {
    runAlone(
        &FrmQZNModel::Calcular161,
        {
            {"copied to 565", {{160, "72"}}, {{161, "72"}, {565, "72"}}},
            {"thousands", {{160, "1600"}}, {{161, "1,600"}, {565, "1,600"}}},
            {"zero", {{160, "0"}}, {{161, "0"}, {565, "0"}}},
            {"negative empties both",
             {{160, "-5"}, {161, "3"}, {565, "3"}},
             {{161, ""}, {565, ""}}},
            {"empty 160 leaves 565", {{160, ""}, {161, "0"}, {565, "0"}}, {{161, ""}, {565, "0"}}},
        });
}

// Box 165 is 565 less box 163 plus box 164, both by absolute value, never below 0: 1,000 - 300 +
// 50 = 750.
TEST(ItfCalc, DebtBalanceOfTheItf165) {
    runAlone(&FrmQZNModel::Calcular165,
             {
                 {"only the debt", {{565, "72"}}, {{165, "72"}}},
                 {"payments above the debt", {{565, "1,600"}, {163, "2,000"}}, {{165, "0"}}},
                 {"payments and interest by amount",
                  {{565, "1,000"}, {163, "(300)"}, {164, "50"}},
                  {{165, "750"}}},
                 {"interest typed in parentheses", {{164, "(20)"}}, {{165, "20"}}},
                 {"negative debt shows zero", {{565, "(100)"}}, {{165, "0"}}},
                 {"all empty", {{165, "5"}}, {{165, ""}}},
             });
}

// Box 146 is 505 less 141 and 144 plus 145, the last three by absolute value: 5,000 - 1,000 - 500
// + 20 = 3,520. Box 505 keeps its sign, so (100) floors to 0.
TEST(ItfCalc, DebtBalanceOfTheIncomeTax146) {
    runAlone(&FrmQZNModel::Calcular146,
             {
                 {"credits, payments and interest",
                  {{505, "5,000"}, {141, "1,000"}, {144, "(500)"}, {145, "20"}},
                  {{146, "3,520"}}},
                 {"debt shown in parentheses is negative", {{505, "(100)"}}, {{146, "0"}}},
                 {"payments above the debt", {{505, "300"}, {144, "(400)"}}, {{146, "0"}}},
                 {"zero is not empty", {{505, "0"}}, {{146, "0"}}},
                 {"only interest", {{145, "(1,234,567)"}}, {{146, "1,234,567"}}},
                 {"all empty", {{146, "7"}}, {{146, ""}}},
             });
}

TEST(ItfCalc, TotalAmountToPay) {
    struct PayCase {
        const char* box180;
        const char* box181;
        const char* result;
    };
    const std::vector<PayCase> cases{
        {"1,000", "500", "1,500"},
        {"", "500", "500"},
        {"(100)", "", "-100"},
        {"", "", ""},
        {"0", "", "0"},
        {"1,234,000", "(0)", "1,234,000"},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(std::string(c.box180) + " + " + c.box181);
        ScriptedMessages messages;
        cUtilitarios util{messages};
        FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
        // An empty handler leaves the two writes as plain stores, with no calculation run.
        form.boxes().setChangeHandler({});
        form.boxes().setText(180, c.box180);
        form.boxes().setText(181, c.box181);
        // The sum comes back as text: empty when both boxes are empty, and with a minus sign for
        // (100).
        EXPECT_EQ(form.SaldoDeudaTrib(), c.result);
    }
}

class ItfChain : public test::FormFixture {
protected:
};

// Setting 155 runs the chain down to 165. The payments then lower 165 to 72 - 50 = 22, and the
// interest raises it to 30.
TEST_F(ItfChain, TotalPaymentsRunTheWholeChain) {
    boxes.setText(156, "40,000");
    boxes.setText(155, "100,000");
    expectTexts({{157, "60,000"},
                 {158, "15,000"},
                 {159, "45,000"},
                 {160, "72"},
                 {161, "72"},
                 {565, "72"},
                 {165, "72"}});
    boxes.setText(163, "(50)");
    expectTexts({{165, "22"}});
    boxes.setText(164, "8");
    expectTexts({{165, "30"}});
}

TEST_F(ItfChain, HalfOfTheFifteenPercentGoesUp) {
    boxes.setText(155, "30");
    // 25 × 0.0016 = 0.04, which rounds to 0.
    expectTexts({{157, "30"}, {158, "5"}, {159, "25"}, {160, "0"}, {161, "0"}, {165, "0"}});
}

TEST_F(ItfChain, EmptyingTheTotalEmptiesTheChainButNot565) {
    boxes.setText(155, "100,000");
    // 100,000 gives 158 = 15,000 and 159 = 85,000, and 85,000 × 0.0016 = 136.
    ASSERT_EQ(boxes.text(165), "136");
    boxes.setText(155, "");
    expectTexts({{157, ""}, {158, ""}, {159, ""}, {160, ""}, {161, ""}, {565, "0"}, {165, "0"}});
}

// The total of 180 and 181 reaches the payment control. TipoPago stays empty while the amount is
// positive and becomes E once it is 0.
TEST_F(ItfChain, AmountToPayReachesThePaymentControl) {
    boxes.setText(180, "1,000");
    EXPECT_EQ(form.payment().ImportePagar, "1,000");
    boxes.setText(181, "500");
    EXPECT_EQ(form.payment().ImportePagar, "1,500");
    EXPECT_TRUE(form.payment().TipoPago.isEmpty());
    boxes.setText(180, "0");
    boxes.setText(181, "");
    EXPECT_EQ(form.payment().ImportePagar, "0");
    EXPECT_EQ(form.payment().TipoPago, "E");
}

TEST_F(ItfChain, IncomeTaxDebtRecomputesTheBalance) {
    boxes.setText(505, "5,000");
    expectTexts({{146, "5,000"}});
    boxes.setText(505, "(100)");
    expectTexts({{146, "0"}});
    boxes.setText(505, "");
    expectTexts({{146, ""}});
}

} // namespace
