// Payments on account (boxes 126, 128, 130, 131) and the subtotal of box 504.
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "return_form_model.h"
#include "upgraded_database.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kvr;

namespace {

// One row of TMPACTA; a missing amount is stored as Null.
struct PaymentRow {
    // perPag is a period written year then month, as the case names read it; kind goes to
    // tipo_asist and chooses the box.
    QString perPag;
    QString kind;
    std::optional<QString> saluti;
    std::optional<QString> compen = std::nullopt;
    std::optional<QString> otrcre = std::nullopt;
    std::optional<QString> pagoR = std::nullopt;
    std::optional<QString> pagoIean = std::nullopt;
    std::optional<QString> pagoIeanR = std::nullopt;
};

// An absent amount is bound as a null QVariant, so the column is stored as Null.
QVariant amount(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

class PaymentRows : public testing::Test {
protected:
    void insert(const std::vector<PaymentRow>& rows) {
        // Every row is stored with a factor of 1.0.
        for (const PaymentRow& r : rows) {
            database.db().execute(
                "INSERT INTO TMPACTA (per_pag, saluti, compen, otrcre, pago_r, pago_iean, "
                "pago_iean_r, tipo_asist, factor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {r.perPag, amount(r.saluti), amount(r.compen), amount(r.otrcre), amount(r.pagoR),
                 amount(r.pagoIean), amount(r.pagoIeanR), r.kind, 1.0});
        }
    }
    // Runs the four payment calculations, each with its own box.
    void recalculate() {
        form.Calcular128(128);
        form.Calcular131(131);
        form.Calcular130(130);
        form.Calcular126(126);
    }

    // database is declared before form, which is built with a pointer to its connection.
    test::UpgradedDatabase database;
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({&database.db(), &messages, &util});
    BoxStore& boxes = form.boxes();
};

struct PaymentCase {
    const char* name;
    std::vector<PaymentRow> rows;
    const char* box128;
    const char* box131;
    const char* box130;
    const char* box126;
};

// Kind 4 feeds box 128, 9 box 131, 8 box 130 and 7 box 126. For 128 all six amount columns add up,
// 100 + 50 + 1 + 2 + 3 + 4 + 5 + 6 = 171, while the other boxes take saluti alone. With no rows,
// 128 shows (0) and the others are emptied. Parenthesised amounts subtract, so 1,500 + (100) gives
// 1,400, and blank and Null add nothing.
const std::vector<PaymentCase> kPaymentCases{
    {"no rows", {}, "(0)", "", "", ""},
    {"March counts for 128 only",
     {{"200603", "4", "100"}, {"200603", "9", "70"}, {"200603", "8", "30"}, {"200603", "7", "20"}},
     "(100)",
     "",
     "(30)",
     ""},
    {"six columns for 128, saluti for the others",
     {{"200605", "4", "100", "50"},
      {"200606", "4", "1", "2", "3", "4", "5", "6"},
      {"200605", "9", "300", "999"},
      {"200605", "8", "40", "999"},
      {"200605", "7", "25", "999"}},
     "(171)",
     "(300)",
     "(40)",
     "(25)"},
    {"January to April 2007 for 128 and 131 only",
     {{"200701", "4", "10"},
      {"200704", "4", "20"},
      {"200701", "9", "30"},
      {"200704", "9", "40"},
      {"200701", "8", "50"},
      {"200701", "7", "60"}},
     "(30)",
     "(70)",
     "",
     ""},
    {"May 2007 and the year before count for nothing",
     {{"200705", "4", "10"}, {"200512", "4", "20"}, {"200705", "9", "30"}, {"200512", "8", "40"}},
     "(0)",
     "",
     "",
     ""},
    {"a negative total shows (0)",
     {{"200601", "8", "200"}, {"200602", "8", "-500"}},
     "(0)",
     "",
     "(0)",
     ""},
    {"grouped, parenthesised, blank and Null amounts",
     {{"200601", "4", "1,500", " ", std::nullopt, "(100)"}, {"200612", "4", " "}},
     "(1,400)",
     "",
     "",
     ""},
    {"December and the last months of each box",
     {{"200612", "4", "1"}, {"200612", "9", "2"}, {"200612", "8", "3"}, {"200612", "7", "4"}},
     "(1)",
     "(2)",
     "(3)",
     "(4)"},
};

TEST_F(PaymentRows, MonthlySumsByKindAndMonth) {
    for (const PaymentCase& c : kPaymentCases) {
        SCOPED_TRACE(c.name);
        // Rows are cleared between cases.
        database.db().execute("DELETE FROM TMPACTA");
        for (const int n : {126, 128, 130, 131}) {
            // Each box starts at (9,999) so a box the run did not write keeps that text.
            boxes.setText(n, "(9,999)");
        }
        insert(c.rows);
        recalculate();
        EXPECT_EQ(boxes.text(128), c.box128);
        EXPECT_EQ(boxes.text(131), c.box131);
        EXPECT_EQ(boxes.text(130), c.box130);
        EXPECT_EQ(boxes.text(126), c.box126);
    }
}

// A form for 2005 counts its own January and January 2007, 5 + 7 = 12, but not January 2006.
TEST_F(PaymentRows, TheMonthsAfterDecemberAreAlways2007) {
    FrmQZNModel other = returnFormModel({&database.db(), &messages, &util, "2005"});
    insert({{"200501", "4", "5"}, {"200701", "4", "7"}, {"200601", "4", "100"}});
    other.Calcular128(128);
    EXPECT_EQ(other.boxes().text(128), "(12)");
}

TEST_F(PaymentRows, ABoxChangeRecomputesTheBoxFromTheRows) {
    insert({{"200604", "9", "1,000"}, {"200604", "7", "300"}});
    boxes.setText(131, "(5)"); // an assistant hands back a total
    // Writing a box through the change handling recomputes it from TMPACTA, so the typed (5)
    // becomes (1,000).
    EXPECT_EQ(boxes.text(131), "(1,000)");
    boxes.setText(126, "(1)");
    EXPECT_EQ(boxes.text(126), "(300)");
    boxes.setText(128, "7");
    EXPECT_EQ(boxes.text(128), "(0)");
}

// Without a database the calculations leave the boxes alone: 128 stays empty and 130 keeps (5).
TEST(PaymentRowsWithoutDatabase, TheBoxesKeepTheirTexts) {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel pure = returnFormModel({nullptr, &messages, &util});
    pure.boxes().setText(130, "(5)");
    pure.Calcular128(128);
    pure.Calcular130(130);
    EXPECT_EQ(pure.boxes().text(128), "");
    EXPECT_EQ(pure.boxes().text(130), "(5)");
}

// Box 504: the tax (or the hydrocarbons income tax) less the credits without refund.
struct PaymentSubtotalCase {
    const char* name;
    bool mining;
    bool hydrocarbons;
    const char* totalHidrocar;
    const char* box113;
    std::vector<std::pair<int, const char*>> credits;
    const char* expected;
};

// Traces: 10,000 - 1,000 - 2,000 = 7,000. Credits count by absolute value, so 10,000 - 1,500 =
// 8,500. With hydrocarbons, the base is that total: 3,000 - 500 = 2,500. Credits above the tax
// give 0, and a tax of -1,000 counts as 1,000. All-empty inputs give an empty box, but one credit
// of 0 gives 0.
const std::vector<PaymentSubtotalCase> kSubtotalCases{
    {"both answers No", false, false, "0", "10,000", {{123, "1,000"}, {126, "(2,000)"}}, "7,000"},
    {"every credit by absolute value",
     false,
     false,
     "0",
     "10,000",
     {{123, "(100)"}, {125, "-200"}, {136, "300"}, {134, "(400)"}, {126, "500"}},
     "8,500"},
    {"hydrocarbons Yes: base from the hydrocarbons total",
     false,
     true,
     "3,000",
     "10,000",
     {{123, "500"}},
     "2,500"},
    {"hydrocarbons and mining Yes", true, true, "3,000", "10,000", {}, "3,000"},
    {"mining Yes alone: box 504 keeps its text", true, false, "3,000", "10,000", {}, "(42)"},
    {"credits above the tax", false, false, "0", "1,000", {{125, "(5,000)"}}, "0"},
    {"all inputs empty", false, false, "0", "", {}, ""},
    {"a single credit holding 0", false, false, "0", "", {{134, "0"}}, "0"},
    {"a negative tax text counts by absolute value", false, false, "0", "-1,000", {}, "1,000"},
    {"hydrocarbons total empty and no credits", false, true, "", "10,000", {}, ""},
};

TEST(Subtotal504, TaxLessCreditsWithoutRefund) {
    for (const PaymentSubtotalCase& c : kSubtotalCases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        cUtilitarios util{messages};
        FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
        BoxStore& boxes = form.boxes();
        ControlRegistry& controls = form.controls();
        controls.option(ctl::OptMineria).select(c.mining ? 1 : 0);
        controls.option(ctl::OptHidrocarburos).select(c.hydrocarbons ? 1 : 0);
        controls.text(ctl::txtTotalHidrocar) = c.totalHidrocar;
        // Box 504 starts as (42) so the mining-only case can show it keeps its text.
        boxes.setText(504, "(42)");
        boxes.setText(113, c.box113);
        for (const auto& [box, text] : c.credits) {
            boxes.setText(box, text);
        }
        form.Calcular504();
        EXPECT_EQ(boxes.text(504), c.expected);
    }
}

} // namespace
