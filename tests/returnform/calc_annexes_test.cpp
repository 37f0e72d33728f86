// Boxes fed by the assistants and schedules: 103, 105, 108, 317 and 328.
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "return_form_model.h"
#include "upgraded_database.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kvr;

namespace {

// Taxpayer key of the stored rows and of the fixture's form.
const QString kRuc = QStringLiteral("20100070970");

struct Stored {
    int box;
    QString value;
};

class AnnexBoxes : public testing::Test {
protected:
    AnnexBoxes() { form.sRuc = kRuc; }

    // Inserts one DET row per entry for period 2006 and form 0QZN. Another RUC stores rows that
    // belong to a different taxpayer.
    void storeBoxes(const std::vector<Stored>& rows, const QString& ruc = kRuc) {
        for (const Stored& r : rows) {
            database.db().execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                  "Casilla, i_valor, idcasilla, cNumero) "
                                  "VALUES (6, ?, '2006', '0QZN', ?, ?, '01', '000000')",
                                  {ruc, QString::number(r.box), r.value});
        }
    }
    // Inserts rows into HDET under a correl with estado 1, which history mode reads in place of
    // DET.
    void storeSentBoxes(const QString& correl, const std::vector<Stored>& rows) {
        for (const Stored& r : rows) {
            database.db().execute(
                "INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, Correl, Casilla, "
                "i_valor, idcasilla, estado, cNumero) "
                "VALUES (6, ?, '2006', '0QZN', ?, ?, ?, '01', 1, '000000')",
                {kRuc, correl, QString::number(r.box), r.value});
        }
    }
    // An empty correl writes the working schedule table; any correl writes its H-prefixed history
    // table instead. Each row carries a box, an asset class and a SaldoFin closing balance.
    void storeSchedule(const QString& table, const QString& box, const QString& cls,
                       const QString& closing, const QString& correl = {}) {
        if (correl.isEmpty()) {
            database.db().execute(
                QStringLiteral("INSERT INTO %1 (tip_doc_d, doc_id_d, periodo, formulario, semana, "
                               "casilla, claseact, SaldoFin, cnumero) "
                               "VALUES (6, ?, '2006', '0QZN', 0, ?, ?, ?, '000000')")
                    .arg(table),
                {kRuc, box, cls, closing});
        } else {
            database.db().execute(
                QStringLiteral("INSERT INTO H%1 (tip_doc_d, doc_id_d, periodo, formulario, semana, "
                               "correl, casilla, claseact, SaldoFin, cnumero) "
                               "VALUES (6, ?, '2006', '0QZN', 0, ?, ?, ?, ?, '000000')")
                    .arg(table),
                {kRuc, correl, box, cls, closing});
        }
    }
    // Clears only DET; HDET and the schedule tables keep their rows.
    void clearStoredBoxes() { database.db().execute("DELETE FROM DET"); }

    // Members are built in declaration order, so the database, messages and util exist before form
    // takes their addresses, and boxes and controls bind to the built form.
    test::UpgradedDatabase database;
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({&database.db(), &messages, &util});
    BoxStore& boxes = form.boxes();
    ControlRegistry& controls = form.controls();
};

struct AdditionsCase {
    const char* name;
    std::vector<Stored> rows;
    const char* box103;
    const char* box105;
};

// From these cases, 103 sums boxes 520 to 546 and 105 sums 547 to 554. A range with no row gives
// "", an empty amount counts 0, and a negative shows a minus.
const std::vector<AdditionsCase> kAdditionsCases{
    {"no stored lines", {}, "", ""},
    {"a single line holding 0", {{530, "0"}}, "0", ""},
    {"first and last addition", {{520, "1500"}, {546, "-200"}}, "1,300", ""},
    {"box 555 lies outside the deductions", {{547, "100"}, {555, "900"}}, "", "100"},
    {"a negative sum", {{521, "-1500"}, {554, "2000000"}}, "-1,500", "2,000,000"},
    {"an empty amount counts 0", {{522, ""}, {548, ""}}, "0", "0"},
    {"boxes next to the ranges", {{519, "7"}, {881, "5"}}, "", ""},
};

TEST_F(AnnexBoxes, AdditionsAndDeductionsFromTheStoredLines) {
    for (const AdditionsCase& c : kAdditionsCases) {
        SCOPED_TRACE(c.name);
        clearStoredBoxes();
        storeBoxes(c.rows);
        // Both boxes start at "99", so an expected "" proves the calculation empties them.
        boxes.box(103).text = "99";
        boxes.box(105).text = "99";
        form.Calcular103105("103");
        form.Calcular103105("105");
        EXPECT_EQ(boxes.text(103), c.box103);
        EXPECT_EQ(boxes.text(105), c.box105);
    }
}

// Rows of another RUC are ignored and sRuc is trimmed before matching. An empty sRuc matches no
// row, giving "".
TEST_F(AnnexBoxes, OnlyTheRowsOfTheReturnCount) {
    storeBoxes({{520, "100"}});
    storeBoxes({{521, "5000"}}, "20999999999");
    form.sRuc = "  " + kRuc + " "; // the key is the trimmed RUC
    form.Calcular103105("103");
    EXPECT_EQ(boxes.text(103), "100");
    form.sRuc.clear(); // a new return before a taxpayer is chosen
    form.Calcular103105("103");
    EXPECT_EQ(boxes.text(103), "");
}

// Each calculation writes only when its argument names its own box, so a wrong one leaves every
// box untouched.
TEST_F(AnnexBoxes, AnyOtherBoxArgumentWritesNothing) {
    storeBoxes({{520, "100"}});
    form.Calcular103105("104"); // the form has no box 104: writing one would raise
    form.Calcular108("107");
    form.Calcular317417("328");
    form.Calcular328428("317");
    for (const int n : {103, 105, 107, 108, 317, 328}) {
        EXPECT_EQ(boxes.text(n), "") << n;
    }
}

// A change of box 100 recomputes 103 and 108. 108 has no loss rows, so it shows "(0)".
TEST_F(AnnexBoxes, AChangeOfBox100RecomputesTheAdditions) {
    storeBoxes({{520, "1500"}});
    boxes.setText(100, "10");
    EXPECT_EQ(boxes.text(103), "1,500");
    EXPECT_EQ(boxes.text(108), "(0)");
}

struct LossCase {
    const char* name;
    std::vector<Stored> rows;
    const char* box108;
    const char* totalBalance;
    const char* balance884;
    bool hay881;
    bool hay882;
    bool hay883;
    bool hay884;
};

// In "every line", 108 shows 885 to 888 in parentheses (1000+200+30+4 = 1234) and the total
// balance sums 881 to 884 (1+20+300+4000 = 4321). Each bHaySaldo flag is true only for a nonzero
// amount, so "0" and "" give false and -50 gives true.
const std::vector<LossCase> kLossCases{
    {"balances and a compensation",
     {{881, "5000"}, {882, "0"}, {885, "3000"}},
     "(3,000)",
     "5000",
     "0",
     true,
     false,
     false,
     false},
    {"no rows", {}, "(0)", "0", "0", false, false, false, false},
    {"every line",
     {{881, "1"},
      {882, "20"},
      {883, "300"},
      {884, "4000"},
      {885, "1000"},
      {886, "200"},
      {887, "30"},
      {888, "4"}},
     "(1,234)",
     "4321",
     "4000",
     true,
     true,
     true,
     true},
    {"a negative balance is a balance",
     {{883, "-50"}, {884, ""}},
     "(0)",
     "-50",
     "0",
     false,
     false,
     true,
     false},
    {"rows next to the range",
     {{880, "9"}, {889, "9"}, {554, "9"}},
     "(0)",
     "0",
     "0",
     false,
     false,
     false,
     false},
};

TEST_F(AnnexBoxes, LossCarryForwardAndItsBalances) {
    for (const LossCase& c : kLossCases) {
        SCOPED_TRACE(c.name);
        clearStoredBoxes();
        storeBoxes(c.rows);
        // The flags start true so a false result proves the calculation resets them.
        form.bHaySaldo881 = form.bHaySaldo882 = form.bHaySaldo883 = form.bHaySaldo884 = true;
        form.Calcular108("108");
        EXPECT_EQ(boxes.text(108), c.box108);
        EXPECT_EQ(controls.text(ctl::TxtTotalSaldo), c.totalBalance);
        EXPECT_EQ(controls.text(ctl::TxtCasilla884), c.balance884);
        EXPECT_EQ(form.bHaySaldo881, c.hay881);
        EXPECT_EQ(form.bHaySaldo882, c.hay882);
        EXPECT_EQ(form.bHaySaldo883, c.hay883);
        EXPECT_EQ(form.bHaySaldo884, c.hay884);
    }
}

// The choice of the carry-forward system is offered for a loss of the year
// unless a balance of 2003 to 2005 shows the system was chosen before; a
// balance of 2002 alone, kept under the older four-year rule, leaves it offered.
TEST_F(AnnexBoxes, TheCarryForwardChoiceReadsTheFourStoredBalances) {
    const struct {
        std::vector<Stored> rows;
        bool shown;
    } cases[] = {
        {{}, true},
        {{{881, "1000"}}, true},
        {{{882, "1000"}}, false},
        {{{883, "1000"}}, false},
        {{{884, "-1"}}, false},
        {{{881, "1000"}, {882, "0"}, {885, "700"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.empty() ? 0 : c.rows.front().box);
        clearStoredBoxes();
        storeBoxes(c.rows);
        // Emptying 107 first makes "(500)" a real change, so the handler runs whatever an earlier
        // case left.
        boxes.setText(107, "");
        boxes.setText(107, "(500)");
        EXPECT_EQ(controls.frame(ctl::FrameArrastre2005).visible, c.shown);
        EXPECT_TRUE(controls.option(ctl::OptArrastre2005).isSelected(0));
    }
}

// History mode reads only the HDET rows of sCorrel "002", so the DET rows and correl "001" count
// for nothing. The DET row of 882 leaves bHaySaldo882 false.
TEST_F(AnnexBoxes, HistoryModeReadsTheSentCopyOnly) {
    storeBoxes({{520, "100"}, {885, "700"}, {882, "5"}});
    storeSentBoxes("001", {{520, "1"}, {885, "2"}});
    storeSentBoxes("002", {{520, "40"}, {547, "60"}, {885, "80"}, {881, "90"}});
    form.bHistorico = true;
    form.sCorrel = "002";
    form.Calcular103105("103");
    form.Calcular103105("105");
    form.Calcular108("108");
    EXPECT_EQ(boxes.text(103), "40");
    EXPECT_EQ(boxes.text(105), "60");
    EXPECT_EQ(boxes.text(108), "(80)");
    EXPECT_EQ(controls.text(ctl::TxtTotalSaldo), "90");
    EXPECT_TRUE(form.bHaySaldo881);
    EXPECT_FALSE(form.bHaySaldo882);
}

TEST_F(AnnexBoxes, PropertyPlantAndEquipmentByAssetClass) {
    // The typed 317 is a change, so its handler recomputes it; with no schedule rows it becomes
    // "".
    boxes.setText(317, "999"); // typed: the change recomputes it from the schedule
    EXPECT_EQ(boxes.text(317), "");
    storeSchedule("FMBWMOV_IME", "317", "1", "10000");
    storeSchedule("FMBWMOV_IME", "317", "3", "2500");
    storeSchedule("FMBWMOV_IME", "328", "2", "777"); // another box of the schedule
    storeSchedule("FMBWMOVDA_IME", "328", "2", "800");
    form.Calcular317417("317");
    form.Calcular328428("328");
    // 317 sums its FMBWMOV_IME rows over classes 1 and 3: 10000 + 2500. 328 reads only
    // FMBWMOVDA_IME, so the 777 row is not counted.
    EXPECT_EQ(boxes.text(317), "12,500");
    EXPECT_EQ(boxes.text(328), "(800)");
}

TEST_F(AnnexBoxes, ScheduleEdgeCases) {
    storeSchedule("FMBWMOV_IME", "317", "10", "5000"); // no such asset class
    storeSchedule("FMBWMOVDA_IME", "328", "4", "");
    storeSchedule("FMBWMOVDA_IME", "328", "5", "-300");
    form.Calcular317417("317");
    form.Calcular328428("328");
    // Class 10 is not counted, so 317 stays empty. An empty SaldoFin counts 0, and -300 takes the
    // minus-before-parentheses form.
    EXPECT_EQ(boxes.text(317), "");
    EXPECT_EQ(boxes.text(328), "-(300)");
}

TEST_F(AnnexBoxes, SchedulesInHistoryMode) {
    storeSchedule("FMBWMOV_IME", "317", "1", "10000");
    storeSchedule("FMBWMOV_IME", "317", "2", "5", "001");
    storeSchedule("FMBWMOV_IME", "317", "2", "6", "002");
    storeSchedule("FMBWMOVDA_IME", "328", "9", "1234", "002");
    form.bHistorico = true;
    form.sCorrel = "002";
    form.Calcular317417("317");
    form.Calcular328428("328");
    // Only the history rows of correl "002" count: 6, not 5 or the working 10000.
    EXPECT_EQ(boxes.text(317), "6");
    EXPECT_EQ(boxes.text(328), "(1,234)");
}

TEST(AnnexBoxesWithoutDatabase, TheBoxesKeepTheirTexts) {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    // A null database makes each calculation leave box 103 at "5" and leaves 108 and the total
    // balance empty.
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    form.boxes().box(103).text = "5";
    form.Calcular103105("103");
    form.Calcular108("108");
    form.Calcular317417("317");
    EXPECT_EQ(form.boxes().text(103), "5");
    EXPECT_EQ(form.boxes().text(108), "");
    EXPECT_EQ(form.controls().text(ctl::TxtTotalSaldo), "");
}

} // namespace
