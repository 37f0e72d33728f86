// The box 108 assistant: the loss balances of 2002 to 2005 and their
// compensation, checked before they are stored, the total compensation
// handed back.
#include "box_rows_fixture.h"

namespace kvr::test {

namespace {

using assistants::AssistantDialog;
using details::DetailDialog;

// Every message box the worksheet shows must carry this title; the first test counts the titles
// that match it against all the titles shown.
const QString kCaption = "Asistente de Cálculo de Casilla 108";
// Refusal shown when a balance or compensation is left empty while others in the worksheet hold
// amounts.
const QString kFillIn = "Deberá ingresar información en todas las casillas. En caso no tener "
                        "información que registrar, consigne cero (0)";
// Refusal shown when the compensations add up to more than box 106; the case table shows that a
// filled box 107 lets a total of 600 pass against a box 106 of 500.
const QString kAboveBox106 = "El total de compensación de pérdidas no puede ser mayor que la "
                             "Renta Neta del ejercicio (Casilla 106)";
// The message keeps its trailing space, so expected texts built here compare exactly with what the
// dialog shows.
QString aboveBalance(const char* year) {
    return QString("La Compensación de pérdidas consignadas para el año %1 no puede ser mayor "
                   "que el saldo de pérdidas de dicho año ")
        .arg(year);
}

// Year index 0 to 3 stands for 2002 to 2005 and names the balance field directly, so index 2
// (2004) is TxtMonto_2.
QString balance(int year) {
    return QString("TxtMonto_%1").arg(year);
}
// Compensations sit four fields after the balances: index 2 (2004) becomes TxtMonto_6, the cell
// beside TxtMonto_2 on the same row of the layout.
QString compensation(int year) {
    return QString("TxtMonto_%1").arg(4 + year);
}

class LossCarryForward : public BoxRowsFixture {
protected:
    // Opens the assistant as a fresh, non-historical return for the declarant, passing box 106 and
    // box 107 as the members the worksheet reads; the caller owns the returned dialog.
    std::unique_ptr<AssistantDialog> open(double box106, double box107 = 0) {
        return show("FrmAnexo108", {{"sRuc", QString(kDeclarant)},
                                    {"iAccion", 1},
                                    {"bHistorico", false},
                                    {"sCorrel", QString()},
                                    {"sValor106", box106},
                                    {"sValor107", box107}});
    }
    // Balances are typed before compensations because the compensation column starts locked and
    // only opens once a balance holds an amount. Lists shorter than four leave the remaining years
    // untouched.
    static void typeYears(AssistantDialog& a, const QStringList& balances,
                          const QStringList& compensations) {
        for (int year = 0; year < balances.size(); ++year) {
            typeAmount(a, balance(year), balances[year]);
        }
        for (int year = 0; year < compensations.size(); ++year) {
            typeAmount(a, compensation(year), compensations[year]);
        }
    }
};

TEST_F(LossCarryForward, AcceptChecksTheWorksheetFirstAndStoresOnlyOneThatPasses) {
    struct Case {
        const char* name;
        double box106;
        double box107;
        QStringList balances;
        QStringList compensations; // typed when box 106 holds an amount
        QStringList messages;
        QStringList rows; // stored once accepted
        // The value of dTotal after Accept: the compensation total when stored, 0 when refused.
        double result;
    };
    // With box 106 at 0 the compensations copy the balances, so rows 885 to 888 repeat 881 to 884
    // and the result is 100+200+300+400 = 1000. A compensation of 301 against the 2004 balance of
    // 300 names 2004. When both checks fail, the year message comes before the box 106 message.
    const std::vector<Case> cases{
        {"nothing typed", 1000, 0, {}, {}, {}, {}, 0},
        {"box 106 at 0: each year compensates its balance",
         0,
         0,
         {"100", "200", "300", "400"},
         {},
         {},
         {"881|100", "882|200", "883|300", "884|400", "885|100", "886|200", "887|300", "888|400"},
         1000},
        {"a balance left empty after one filled", 5000, 0, {"100"}, {"90"}, {kFillIn}, {}, 0},
        {"compensations equal to the balances",
         10000,
         0,
         {"100", "200", "300", "400"},
         {"100", "200", "300", "400"},
         {},
         {"881|100", "882|200", "883|300", "884|400", "885|100", "886|200", "887|300", "888|400"},
         1000},
        {"one unit above the balance of 2004",
         10000,
         0,
         {"100", "200", "300", "400"},
         {"100", "200", "301", "0"},
         {aboveBalance("2004")},
         {},
         0},
        {"a compensation left empty",
         10000,
         0,
         {"10", "20", "30", "40"},
         {"10", "", "30", "40"},
         {kFillIn},
         {},
         0},
        {"more than box 106",
         500,
         0,
         {"1000", "1000", "1000", "1000"},
         {"200", "200", "200", "200"},
         {kAboveBox106},
         {},
         0},
        {"more than box 106 with box 107 filled",
         500,
         50,
         {"1000", "1000", "1000", "1000"},
         {"200", "200", "200", "0"},
         {},
         {"881|1000", "882|1000", "883|1000", "884|1000", "885|200", "886|200", "887|200", "888|0"},
         600},
        {"a year above its balance and more than box 106",
         100,
         0,
         {"100", "100", "100", "100"},
         {"150", "0", "0", "0"},
         {aboveBalance("2002"), kAboveBox106},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the rows between cases so boxRows reflects only the case being run.
        db().execute("DELETE FROM DET");
        auto a = open(c.box106, c.box107);
        // Before anything is typed, the compensation column is locked whatever box 106 holds.
        EXPECT_TRUE(a->controls().field(compensation(0)).locked) << "nothing typed yet";
        typeYears(*a, c.balances, c.compensations);
        click(*a, "CmdGrabar");
        QStringList titles;
        // Each message must be critical; titles are gathered here and then compared against the
        // expected messages for count and caption.
        for (const MessageBox& box : app.messages.shown()) {
            titles << box.title;
            EXPECT_EQ(box.icon, Icon::Critical);
        }
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_EQ(titles.size(), c.messages.size());
        EXPECT_EQ(titles.filter(kCaption).size(), titles.size());
        // The dialog asks to close exactly when no message was raised.
        EXPECT_EQ(a->closeRequested(), c.messages.isEmpty());
        EXPECT_EQ(boxRows(), c.rows);
        EXPECT_EQ(a->member("dTotal").toDouble(), c.result);
    }
}

TEST_F(LossCarryForward, TheCompensationColumnOpensWithBox106OrFollowsTheBalances) {
    // With box 106 holding an amount, typing a balance opens every compensation cell white and
    // empty; TxtTotal sums the balances while TxtTotalCP stays 0.
    auto open106 = open(2500);
    typeAmount(*open106, balance(0), "700");
    for (int year = 0; year < 4; ++year) {
        const Box& box = open106->controls().field(compensation(year));
        EXPECT_FALSE(box.locked);
        EXPECT_EQ(box.color, BoxColor::White);
        EXPECT_EQ(box.text, "");
    }
    EXPECT_EQ(open106->text("TxtTotal"), "700");
    EXPECT_EQ(open106->text("TxtTotalCP"), "0");

    // With box 106 at 0, each compensation stays locked and grey and mirrors its balance with
    // thousands grouping. Both totals come to 1234+6 = 1,240.
    auto mirror = open(0, 300);
    // Before any balance is typed the locked cell shows the scroll bar colour, not grey.
    EXPECT_EQ(mirror->controls().field(compensation(1)).color, BoxColor::ScrollBar);
    typeAmount(*mirror, balance(1), "1234");
    typeAmount(*mirror, balance(3), "6");
    const QStringList expected{"", "1,234", "", "6"};
    for (int year = 0; year < 4; ++year) {
        const Box& box = mirror->controls().field(compensation(year));
        EXPECT_TRUE(box.locked);
        EXPECT_EQ(box.color, BoxColor::Grey);
        EXPECT_EQ(box.text, expected[year]);
    }
    EXPECT_EQ(mirror->text("TxtTotal"), "1,240");
    EXPECT_EQ(mirror->text("TxtTotalCP"), "1,240");
}

TEST_F(LossCarryForward, ThroughTheDispatcherTheTotalGoesBackOnlyFromASuccessfulAccept) {
    // Stored rows are read back into the worksheet: 884 fills the 2005 balance and 888 its
    // compensation. Row 880 is left as it stands by the save.
    addBoxRow("880", "1");
    addBoxRow("884", "50");
    addBoxRow("888", "50");
    // Accepted: the stored rows shown, one more year typed.
    scripts.push_back([](DetailDialog& d) {
        auto& a = dynamic_cast<AssistantDialog&>(d);
        EXPECT_EQ(a.text(balance(3)), "50");
        EXPECT_EQ(a.text("TxtTotalCP"), "50");
        typeYears(a, {"0", "0", "900", "50"}, {"0", "0", "800", "50"});
        click(a, "CmdGrabar");
    });
    // The value handed back is the compensation total, 0+0+800+50 = 850.
    EXPECT_EQ(openKey("frmAnexo108", 1, {}, {}, {"1500", "0"}), QVariant(850.0));
    const QStringList stored{"880|1", "881|0", "882|0",   "883|900", "884|50",
                             "885|0", "886|0", "887|800", "888|50"};
    EXPECT_EQ(boxRows(), stored);

    // Refused, then cancelled: nothing stored, 0 handed back.
    scripts.push_back([](DetailDialog& d) {
        auto& a = dynamic_cast<AssistantDialog&>(d);
        // 901 exceeds the 2004 balance of 900 that was stored by the first script, so Accept
        // refuses and the dialog stays open.
        typeAmount(a, compensation(2), "901");
        click(a, "CmdGrabar");
        EXPECT_FALSE(a.closeRequested());
        click(a, "CmdCancelar");
        EXPECT_TRUE(a.closeRequested());
    });
    // Cancel after a refusal hands back 0 and leaves the rows from the first script as they were,
    // with no header written.
    EXPECT_EQ(openKey("frmAnexo108", 1, {}, {}, {"1500", "0"}), QVariant(0.0));
    EXPECT_EQ(takeMessages(), QStringList{aboveBalance("2004")}) << "Cancel checks nothing";
    EXPECT_EQ(boxRows(), stored);
    EXPECT_EQ(headers(), QStringList());
}

TEST_F(LossCarryForward, ANewReturnGetsItsPlaceholderWithTheRows) {
    scripts.push_back([](DetailDialog& d) {
        typeYears(dynamic_cast<AssistantDialog&>(d), {"10", "0", "0", "0"}, {});
        click(d, "CmdGrabar");
    });
    // Opened with action 0, the save writes a header row for the declarant along with the eight
    // box rows; the single balance of 10 is mirrored into 885 and handed back.
    EXPECT_EQ(openKey("frmAnexo108", 0, {}, {}, {"0", "0"}), QVariant(10.0));
    EXPECT_EQ(headers(), QStringList{QString(kDeclarant) + "|0"});
    EXPECT_EQ(boxRows(), (QStringList{"881|10", "882|0", "883|0", "884|0", "885|10", "886|0",
                                      "887|0", "888|0"}));
}

// The worksheet shows the sent copy numbered 004: its 300 and 900, not box row 881 or copy 001.
// The compensation of 900 above its balance of 300 raises no message because Cancel closes without
// checking.
TEST_F(LossCarryForward, ASentCopyIsShownDisabledAndClosesWithoutChecksOrWrites) {
    addBoxRow("881", "5");
    addSentRow("001", "881", "1");
    addSentRow("004", "881", "300");
    addSentRow("004", "885", "900"); // above its balance: never checked here
    scripts.push_back([](DetailDialog& d) {
        auto& a = dynamic_cast<AssistantDialog&>(d);
        EXPECT_EQ(a.text(balance(0)), "300");
        EXPECT_EQ(a.text(compensation(0)), "900");
        EXPECT_EQ(a.text("TxtTotalCP"), "900");
        for (int i = 0; i < 8; ++i) {
            EXPECT_FALSE(a.controls().field(QString("TxtMonto_%1").arg(i)).enabled);
            EXPECT_EQ(a.controls().field(QString("TxtMonto_%1").arg(i)).color, BoxColor::Grey);
        }
        EXPECT_FALSE(a.controls().frame("CmdGrabar").visible);
        click(a, "CmdCancelar");
        EXPECT_TRUE(a.closeRequested());
    });
    // Closing a sent copy hands back 0 and leaves the box rows as they were.
    EXPECT_EQ(openKey("frmAnexo108", 1, {}, {}, {"100", "0"}, true, "004"), QVariant(0.0));
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(boxRows(), QStringList{"881|5"});
}

TEST_F(LossCarryForward, TheWorksheetLaysTheYearsInRowsAndWalksTheBalancesThenTheCompensations) {
    auto a = open(0);
    const auto& layout = a->layout();
    EXPECT_EQ(a->caption(), kCaption);
    EXPECT_EQ(layout.frameCaption, "DETERMINACION DE LA PERDIDA COMPENSABLE");
    const details::DialogGrid& grid = layout.grid;
    EXPECT_EQ(grid.corner.text, "Ejercicio");
    QStringList headings;
    for (const details::GridHeading& heading : grid.headings) {
        headings << heading.label + "@" + QString::number(heading.column);
    }
    // Each heading reads as label@column: balances at column 0, compensations at column 1.
    EXPECT_EQ(headings, QStringList({"lbl117_10@0", "lbl117_1@1"}));
    QStringList rows;
    for (const auto& row : grid.rows) {
        rows << row.caption.text + ":" + row.cells.join(",");
    }
    // Each row pairs a year's balance with its compensation; the last row pairs the two totals.
    EXPECT_EQ(rows, (QStringList{"2002:TxtMonto_0,TxtMonto_4", "2003:TxtMonto_1,TxtMonto_5",
                                 "2004:TxtMonto_2,TxtMonto_6", "2005:TxtMonto_3,TxtMonto_7",
                                 "Total:TxtTotal,TxtTotalCP"}));
    // Tab walks the balances, then the compensations.
    EXPECT_EQ(grid.focusOrder,
              (QStringList{"TxtMonto_0", "TxtMonto_1", "TxtMonto_2", "TxtMonto_3", "TxtMonto_4",
                           "TxtMonto_5", "TxtMonto_6", "TxtMonto_7"}));
    // The heading texts, with their double space and leading blank, must match exactly as the
    // dialog holds them.
    EXPECT_EQ(a->controls().field("lbl117_10").text, " Saldo de pérdidas  al 31/12/2006");
    EXPECT_EQ(a->controls().field("lbl117_1").text, "Compensación de Pérdidas");
}

} // namespace

} // namespace kvr::test
