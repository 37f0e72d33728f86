// The working trial balance's presence test and totals, and the debt boxes' enabling.
#include "frm_qzn_model.h"
#include "return_form_model.h"
#include "upgraded_database.h"
#include "vb_number.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kvr;

namespace {

// The fourteen amount columns in the order of totals 1 through 14, as the every-column case
// checks.
const QStringList kAmountColumns{"saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h",
                                 "suma_mayor_d", "suma_mayor_h", "saldo_deudor", "saldo_acreed",
                                 "tran_cance_d", "tran_cance_h", "cuenta_bal_a", "cuenta_bal_p",
                                 "result_nat_p", "result_nat_g"};

// A working row: its account and the amounts it holds (the others are Null).
using BalanceRow = std::map<QString, QString>;

class TrialBalance : public testing::Test {
protected:
    // Gives each row its own account code, counting up from 10, and only the columns it names;
    // columns and placeholders grow together from the map, sorted by name, so each value meets its
    // own column and the rest stay Null.
    void insert(const std::vector<BalanceRow>& rows) {
        int account = 10;
        for (const BalanceRow& row : rows) {
            QString columns = "codigo, descrip";
            QString marks = "?, ?";
            db::Params params{QString::number(account++), QStringLiteral("Cuenta")};
            for (const auto& [column, value] : row) {
                columns += ", " + column;
                marks += ", ?";
                params.push_back(value);
            }
            database.db().execute(
                QStringLiteral("INSERT INTO TMPFMBWBALANCE (%1) VALUES (%2)").arg(columns, marks),
                params);
        }
    }
    QString total(int k) { return form.cyTotalBalance(k); }

    // Declared in construction order: util needs messages, and form needs both and the database's
    // connection.
    test::UpgradedDatabase database;
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({&database.db(), &messages, &util});
};

struct BalanceCase {
    const char* name;
    std::vector<BalanceRow> rows;
    bool exists;
    std::map<int, const char*> totals; // the totals other than 0
};

// Presence and totals differ: a row with only saldo_deudor and cuenta_bal_a counts as no data yet
// totals 300 in 7 and 11, while a 0 movement counts. Texts are read by their leading number, so
// "1,500" adds 1, "(5)" 0 and "12abc" 12, and -50 + 0.0001 totals -49.9999.
const std::vector<BalanceCase> kBalanceCases{
    {"an empty working trial balance", {}, false, {}},
    {"accounts without amounts", {{}, {}}, false, {}},
    {"only the balances at year end and the assets",
     {{{"saldo_deudor", "300"}, {"cuenta_bal_a", "300"}}},
     false,
     {{7, "300"}, {11, "300"}}},
    {"a movement of 0 is data", {{}, {{"mov_ejerci_h", "0"}}}, true, {}},
    {"an empty text is no data", {{{"saldos_ini_d", ""}, {"tran_cance_h", ""}}}, false, {}},
    {"each tested column", {{{"tran_cance_d", "5"}}}, true, {{9, "5"}}},
    {"decimals and empty amounts",
     {{{"saldos_ini_d", "1500"}}, {{"saldos_ini_d", "250.4"}}, {{"saldos_ini_d", ""}}, {}},
     true,
     {{1, "1750.4"}}},
    {"the leading number of each text",
     {{{"saldos_ini_h", "1,500"}, {"result_nat_p", "12abc"}, {"result_nat_g", "-50"}},
      {{"saldos_ini_h", "(5)"}, {"result_nat_g", "0.0001"}}},
     true,
     {{2, "1"}, {13, "12"}, {14, "-49.9999"}}},
    {"every column",
     {{{"saldos_ini_d", "1"},
       {"saldos_ini_h", "2"},
       {"mov_ejerci_d", "3"},
       {"mov_ejerci_h", "4"},
       {"suma_mayor_d", "5"},
       {"suma_mayor_h", "6"},
       {"saldo_deudor", "7"},
       {"saldo_acreed", "8"},
       {"tran_cance_d", "9"},
       {"tran_cance_h", "10"},
       {"cuenta_bal_a", "11"},
       {"cuenta_bal_p", "12"},
       {"result_nat_p", "13"},
       {"result_nat_g", "14"}}},
     true,
     {{1, "1"},
      {2, "2"},
      {3, "3"},
      {4, "4"},
      {5, "5"},
      {6, "6"},
      {7, "7"},
      {8, "8"},
      {9, "9"},
      {10, "10"},
      {11, "11"},
      {12, "12"},
      {13, "13"},
      {14, "14"}}},
};

TEST_F(TrialBalance, PresenceAndColumnTotals) {
    for (const BalanceCase& c : kBalanceCases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case, since every case shares one database.
        database.db().execute("DELETE FROM TMPFMBWBALANCE");
        insert(c.rows);
        EXPECT_EQ(form.ExisteBalance(), c.exists);
        form.TotalizaBalance();
        for (int k = 1; k <= 14; ++k) {
            const auto it = c.totals.find(k);
            EXPECT_EQ(total(k), it == c.totals.end() ? "0" : it->second) << "total " << k;
        }
    }
}

TEST_F(TrialBalance, TotalsAreCurrencyAmounts) {
    // 0.12345 rounds to 0.1234 and 0.00015 to 0.0002, so the total is 0.1236, held as 1236 units
    // of one ten-thousandth.
    insert({{{"cuenta_bal_p", "0.12345"}}, {{"cuenta_bal_p", "0.00015"}}});
    form.TotalizaBalance();
    // Each amount is rounded to four decimals, halves to even, before it is added.
    EXPECT_EQ(total(12), "0.1236");
    const auto read = vb::Currency::fromText(total(12));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->units(), 1236);
}

// Sums go row by row in column order: the second row adds 7 to total 1, giving 12, before its
// 900000000000000 would take total 5 to 1,800,000,000,000,000, which the total cannot hold, so the
// throw leaves total 5 at the first row's amount.
TEST_F(TrialBalance, AnOverflowingTotalIsAnErrorAndKeepsThePartialSums) {
    insert({{{"saldos_ini_d", "5"}, {"suma_mayor_d", "900000000000000"}},
            {{"saldos_ini_d", "7"}, {"suma_mayor_d", "900000000000000"}}});
    EXPECT_ANY_THROW(form.TotalizaBalance());
    EXPECT_EQ(total(1), "12");
    EXPECT_EQ(total(5), "900000000000000");
}

// With no database connection the presence test reports no data and every total reads 0 instead of
// throwing.
TEST(TrialBalanceWithoutDatabase, NoDataAndZeroTotals) {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    EXPECT_FALSE(form.ExisteBalance());
    form.TotalizaBalance();
    EXPECT_EQ(form.cyTotalBalance(1), "0");
    EXPECT_EQ(form.cyTotalBalance(14), "0");
}

class DebtBoxes : public testing::Test {
protected:
    void expectClosed(int n) {
        EXPECT_FALSE(boxes.box(n).enabled) << n;
        EXPECT_EQ(boxes.box(n).color, BoxColor::Grey) << n;
    }
    void expectOpen(int n) {
        EXPECT_TRUE(boxes.box(n).enabled) << n;
        EXPECT_EQ(boxes.box(n).color, BoxColor::White) << n;
    }

    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    // Bound after form is built, as it is declared below it.
    BoxStore& boxes = form.boxes();
};

// Closing disables and greys the seven debt boxes, resets 180 to 0 and empties 505 while leaving
// 505 enabled, and keeps the texts already in the closed boxes.
TEST_F(DebtBoxes, ClosingTheDebtSection) {
    boxes.box(137).text = "1";
    boxes.box(138).text = "(200)";
    boxes.box(505).text = "1,200";
    boxes.box(180).text = "1,200";
    form.HabilitaDeuda(false);
    for (const int n : {137, 138, 139, 141, 144, 145, 180}) {
        expectClosed(n);
    }
    EXPECT_EQ(boxes.text(180), "0");
    EXPECT_EQ(boxes.text(505), "");
    EXPECT_EQ(boxes.text(137), "1"); // the closed boxes keep their texts
    EXPECT_EQ(boxes.text(138), "(200)");
    EXPECT_TRUE(boxes.box(505).enabled);
}

// Reopening after a close enables only 141, 144, 145 and 180; 137 to 139 stay closed and the texts
// the close set remain.
TEST_F(DebtBoxes, ReopeningOpensThePaymentBoxesOnly) {
    boxes.box(180).text = "1,200";
    form.HabilitaDeuda(false);
    form.HabilitaDeuda(true);
    for (const int n : {141, 144, 145, 180}) {
        expectOpen(n);
    }
    for (const int n : {137, 138, 139}) {
        expectClosed(n);
    }
    EXPECT_EQ(boxes.text(180), "0");
    EXPECT_EQ(boxes.text(505), "");
}

TEST_F(DebtBoxes, EnablingLeavesTextsAndTheOtherBoxesAlone) {
    // Both boxes are closed first so enabling shows which it reopens: 144 but not 137.
    boxes.close(144, false);
    boxes.close(137, false);
    boxes.box(180).text = "700";
    boxes.box(505).text = "700";
    // Counted before enabling, so an unchanged count shows enabling dispatches nothing.
    const long before = boxes.dispatchCount();
    form.HabilitaDeuda(true);
    expectOpen(144);
    expectClosed(137);
    EXPECT_EQ(boxes.text(180), "700");
    EXPECT_EQ(boxes.text(505), "700");
    EXPECT_EQ(boxes.dispatchCount(), before);
}

} // namespace
