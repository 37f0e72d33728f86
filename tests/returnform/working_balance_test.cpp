// The working trial balance of the return being opened: the chart with the
// stored amounts, its column totals and the result of the year.
#include "opening_fixture.h"
#include "return_control_names.h"
#include "working_copies.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertFamilyRow;
using kvr::test::kRuc;

namespace {

// Stores amounts for one account of kRuc under number 1; a correlative is given only for rows of a
// sent copy.
class WorkingBalance : public test::OpeningFixture {
protected:
    void store(const QString& table, const QString& codigo, const test::Values& amounts,
               const QString& correl = QString()) {
        test::Values values = amounts;
        values["codigo"] = codigo;
        insertFamilyRow(db(), table, kRuc, 1, values, correl);
    }
    // The text in the balance list's footer under the named column.
    QString footer(const char* field) {
        QueryTableModel& list = form.list(ctl::grdBalanceAPP);
        return list.footer(list.columnIndex(field));
    }
};

// Only chart accounts are copied: account 891 is never taken, and 998 is not in the chart. The 104
// description is trimmed and cut to 80 characters.
TEST_F(WorkingBalance, TheChartWithTheStoredAmounts) {
    store("FMBWBALANCE", "101", {{"cuenta_bal_a", "1000"}, {"saldos_ini_d", "-50"}});
    store("FMBWBALANCE", "102", {{"cuenta_bal_p", "600"}, {"saldos_ini_d", "12abc"}});
    store("FMBWBALANCE", "891", {{"cuenta_bal_a", "99999"}}); // never read
    store("FMBWBALANCE", "998", {{"cuenta_bal_a", "5000"}});  // no longer in the chart
    // A description with blanks around it and longer than 80 characters.
    db().execute("UPDATE FMBWBALCUEN SET descrip = ? WHERE codigo = '104'",
                 {"  " + QString(85, u'D') + "  "});

    ASSERT_TRUE(openStored());

    // 295 rows: the chart without account 891.
    EXPECT_EQ(count("TMPFMBWBALANCE"), 295);
    EXPECT_EQ(rows("SELECT codigo, descrip, cuenta_bal_a, cuenta_bal_p, saldos_ini_d, indica, "
                   "cnumero FROM TMPFMBWBALANCE WHERE codigo IN ('101', '102', '103') "
                   "ORDER BY codigo"),
              (QStringList{"101|Caja|1000|<null>|-50|<null>|<null>",
                           "102|Fondos Fijos|<null>|600|12abc|<null>|<null>",
                           "103|Remesas en tránsito|<null>|<null>|<null>|<null>|<null>"}));
    EXPECT_EQ(rows("SELECT descrip FROM TMPFMBWBALANCE WHERE codigo = '104'"),
              QStringList{QString(80, u'D')});
    EXPECT_EQ(rows("SELECT count(*) FROM TMPFMBWBALANCE WHERE codigo IN ('891', '998')"),
              QStringList{"0"});

    const QueryTableModel& list = form.list(ctl::grdBalanceAPP);
    ASSERT_EQ(list.rowCount(), 295);
    EXPECT_EQ(list.value(0, "codigo").toString(), "101");
    EXPECT_EQ(list.value(294, "codigo").toString(), "881");
    EXPECT_EQ(footer("descrip"), "Sub-Totales");
    // Totals read the leading number of each text, so -50 + 12 = -38, while the row keeps the
    // stored text "12abc".
    EXPECT_EQ(footer("saldos_ini_d"), "-38"); // -50 and the leading 12 of "12abc"
    EXPECT_EQ(footer("cuenta_bal_a"), "1000");
    EXPECT_EQ(footer("cuenta_bal_p"), "600");
    EXPECT_EQ(footer("result_nat_g"), "0");
    EXPECT_EQ(boxes.text(240), "0");
    // Assets 1000 minus liabilities 600 gives 400 in box 241; box 240 stays 0.
    EXPECT_EQ(boxes.text(241), "400"); // the surplus of the assets shows under "Pasivo"
}

// Opening sent copy 002 takes its amount 3, not the stored 1 or copy 001's 2.
TEST_F(WorkingBalance, ASentCopyTakesTheAmountsSent) {
    store("FMBWBALANCE", "101", {{"cuenta_bal_a", "1"}});
    store("HFMBWBALANCE", "101", {{"cuenta_bal_a", "2"}}, "001");
    store("HFMBWBALANCE", "101", {{"cuenta_bal_a", "3"}}, "002");
    ASSERT_TRUE(openSent("002", "0"));
    EXPECT_EQ(rows("SELECT cuenta_bal_a FROM TMPFMBWBALANCE WHERE codigo = '101'"),
              QStringList{"3"});
}

// The larger of assets and liabilities decides the box: a surplus of assets goes to 241, a surplus
// of liabilities to 240. Gains over losses go to 242, losses over gains to 243. For example, 600
// against 1000 puts 400 in 240, and gains of 1200 against losses of 900 put 300 in 242. Equal
// sides leave both boxes 0, and decimals are kept.
TEST(WorkingBalanceResult, BoxesOfTheResultOfTheYear) {
    struct Case {
        const char* assets;      // cuenta_bal_a
        const char* liabilities; // cuenta_bal_p
        const char* losses;      // result_nat_p
        const char* gains;       // result_nat_g
        const char* box240;
        const char* box241;
        const char* box242;
        const char* box243;
    };
    const Case cases[] = {
        {"1000", "600", "0", "0", "0", "400", "0", "0"},
        {"600", "1000", "900", "1200", "400", "0", "300", "0"},
        {"700", "700", "1200", "900", "0", "0", "0", "300"},
        {"0.5", "0", "0", "0.25", "0", "0.5", "0.25", "0"},
    };
    for (const Case& c : cases) {
        // Each case builds its own world, so rows stored for earlier cases are not summed in.
        test::ReturnWorld world;
        insertFamilyRow(world.db(), "FMBWBALANCE", kRuc, 1,
                        {{"codigo", "101"},
                         {"cuenta_bal_a", c.assets},
                         {"cuenta_bal_p", c.liabilities},
                         {"result_nat_p", c.losses},
                         {"result_nat_g", c.gains}});
        ASSERT_TRUE(world.openStored());
        EXPECT_EQ(world.boxes.text(240), c.box240) << c.assets << " " << c.liabilities;
        EXPECT_EQ(world.boxes.text(241), c.box241) << c.assets << " " << c.liabilities;
        EXPECT_EQ(world.boxes.text(242), c.box242) << c.losses << " " << c.gains;
        EXPECT_EQ(world.boxes.text(243), c.box243) << c.losses << " " << c.gains;
    }
}

// With no chart, the totals and boxes 240 to 243 are empty text, not "0".
TEST_F(WorkingBalance, WithoutAChartTheTotalsAreEmpty) {
    db().execute("DELETE FROM FMBWBALCUEN");
    ASSERT_TRUE(openStored());
    EXPECT_EQ(count("TMPFMBWBALANCE"), 0);
    EXPECT_EQ(footer("saldos_ini_d"), "");
    EXPECT_EQ(footer("result_nat_g"), "");
    for (int n : {240, 241, 242, 243}) {
        EXPECT_EQ(boxes.text(n), "") << n;
    }
}

// Seeding again refills the 295 chart accounts with no amounts, discarding those that were opened.
TEST_F(WorkingBalance, SeededAgainWithoutAmounts) {
    store("FMBWBALANCE", "101", {{"cuenta_bal_a", "1000"}});
    ASSERT_TRUE(openStored());
    pInicializaBalance(db());
    EXPECT_EQ(count("TMPFMBWBALANCE"), 295);
    EXPECT_EQ(rows("SELECT count(*) FROM TMPFMBWBALANCE WHERE cuenta_bal_a IS NOT NULL"),
              QStringList{"0"});
}

} // namespace
