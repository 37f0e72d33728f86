// The statement engine over bare controls, for both statements: the cascade
// of the formulas, the lines the rules open and close, the focus forms and
// keys of the lines, the exclusive REI lines, the lines that open the
// additions and deductions dialogs, how a stored row shows and how the lines
// are stored, and the checks before they are.
#include "details_fixture.h"
#include "statement_engine.h"

#include <QDate>

namespace kvr::test {
namespace {

using details::kNoLine;
using details::StatementEngine;
using details::StatementSheet;

using SheetOf = const StatementSheet& (*)();
// Cases keep the accessor rather than the sheet itself, so each case fetches its sheet when it
// runs, and the check test can pick its valid base lines by comparing these pointers.
const SheetOf kHydrocarbonsSheet = &details::hydrocarbonsSheet;
const SheetOf kMiningSheet = &details::miningSheet;

// Lines and their texts, in the order they are written.
using Lines = std::vector<std::pair<int, QString>>;

// Gives the control name of a statement line; the tests type into that name and compare focus
// requests against it.
QString field(int line) {
    return details::lineControl(line);
}

// The registry holds the controls of both field lists of the sheet: the list fetched with false
// comes first, then the list fetched with true.
std::vector<ControlDef> controlsOf(const StatementSheet& sheet) {
    std::vector<ControlDef> controls;
    for (const bool kept : {false, true}) {
        for (const details::FieldDecl& f : details::statementFields(sheet, kept)) {
            controls.push_back(details::controlOf(f));
        }
    }
    return controls;
}

// One statement's lines over a registry of their own; what the engine asks
// of its dialog is answered here.
struct Statement {
    // The members are built in their declaration order, not the order listed here. The engine is
    // declared last, so the messages, utilities, registry and host state it is handed already
    // exist when it is built.
    explicit Statement(const StatementSheet& s, bool rei = true, bool otherContracts = true)
        : sheet(s), controls(controlsOf(s)), engine(s, controls, messages, util, host()) {
        // The dates start as their empty masks, as the dialog starts them.
        for (const int date : {2, 3}) {
            engine.setText(date, details::emptyText(details::FieldKind::Date));
        }
        engine.setActivation(rei, otherContracts);
        engine.closeInactiveLines();
    }

    // The four callbacks read this object's fields when they are called, not when they are built,
    // so a test can change filling, otherStatements or total after construction. The last callback
    // records the dialog key and statement number, then answers with total; an empty total is how
    // no result is simulated.
    details::StatementHost host() {
        return {[this] { return filling; }, [this] { ++changes; },
                [this](const QString& number) { return otherStatements.contains(number); },
                [this](const QString& key, const QString& number) {
                    opened << key + u' ' + number;
                    return total;
                }};
    }

    // Texts are set straight into the engine in list order, and each may set off the cascade. A
    // line may appear twice, and the later text wins, as in {9, "1500"}, {9, "500"}.
    void write(const Lines& lines) {
        for (const auto& [line, text] : lines) {
            engine.setText(line, text);
        }
    }
    // Unlike write, this goes through the control's key handling, so keys are filtered, counted as
    // changes, and can open the additions and deductions dialogs.
    void type(int line, const QString& keys) { typeInto(controls, field(line), keys); }
    QString text(int line) const { return engine.text(line); }
    bool enabled(int line) const { return engine.box(line).enabled; }
    // The queue is cleared after reading, so the next expectation sees only the boxes shown after
    // this call.
    QStringList takeMessages() {
        QStringList texts;
        for (const MessageBox& box : messages.shown()) {
            texts << box.text;
        }
        messages.clear();
        return texts;
    }

    // A reference to the sheet returned by the accessor; the Statement relies on it staying alive.
    const StatementSheet& sheet;
    ScriptedMessages messages;
    cUtilitarios util{messages};
    ControlRegistry controls;
    // Given to the engine through host(). While it is true, setting both REI lines asks no
    // question.
    bool filling = false;
    // Incremented once for each change the engine reports; tests reset it to 0 before the keys
    // they count.
    int changes = 0;
    // Numbers the engine is told already belong to another statement; a number found here makes
    // the additions and deductions lines refuse to open.
    QStringList otherStatements;
    // Each entry is "<dialog key> <statement number>", one per dialog opening, even when the
    // dialog gives no total back.
    QStringList opened;
    // The total the dialog hands back. With std::nullopt, the line keeps its previous text.
    std::optional<QString> total;
    StatementEngine engine;
};

// Only the listed lines are compared, so a case states just the lines it cares about; the line
// number goes into each failure message.
void expectLines(const Statement& s, const Lines& expected) {
    for (const auto& [line, text] : expected) {
        EXPECT_EQ(s.text(line), text) << "line " << line;
    }
}

// ---- The cascade ----------------------------------------------------------

struct CascadeCase {
    // The case name, shown in failures through SCOPED_TRACE.
    const char* name;
    SheetOf sheet;
    // Texts written in order before the lines are checked.
    Lines entered;
    Lines expected;
};

TEST(StatementEngine, EachChangeRecalculatesTheLinesAfterIt) {
    const std::vector<CascadeCase> cases{
        {"hydrocarbons: a zero sale",
         kHydrocarbonsSheet,
         {{8, "0"}},
         {{15, "0"}, {16, "(0)"}, {20, "0"}, {21, "(0)"}, {24, "0"}, {27, "0"}}},
        {"hydrocarbons: a loss",
         kHydrocarbonsSheet,
         {{8, "1000"}, {9, "1500"}},
         {{15, "0"}, {16, "(500)"}, {20, "0"}, {21, "(500)"}, {24, "0"}, {27, "0"}}},
        {"hydrocarbons: the tax at the rate",
         kHydrocarbonsSheet,
         {{8, "10000"}, {25, "30.00"}},
         {{15, "10,000"}, {20, "10,000"}, {24, "10,000"}, {27, "3,000"}}},
        {"hydrocarbons: the minimum tax when it is more",
         kHydrocarbonsSheet,
         {{8, "10000"}, {25, "30.00"}, {26, "3500"}},
         {{27, "3,500"}}},
        {"hydrocarbons: a tax of 2.5 shows 3",
         kHydrocarbonsSheet,
         {{8, "5"}, {25, "50"}},
         {{27, "3"}}},
        {"hydrocarbons: every line of the computation",
         kHydrocarbonsSheet,
         {{8, "10000"},
          {9, "(2,000)"},
          {17, "(1,000)"},
          {18, "500"},
          {19, "(300)"},
          {22, "(1,000)"},
          {23, "(800)"},
          {25, "30"}},
         {{15, "8,000"}, {16, "(0)"}, {20, "7,200"}, {21, "(0)"}, {24, "5,400"}, {27, "1,620"}}},
        {"hydrocarbons: the REI lines",
         kHydrocarbonsSheet,
         {{8, "1000"}, {10, "100"}, {12, "300"}, {13, "50"}, {14, "50"}},
         {{15, "700"}}},
        {"mining: an empty rate taxes nothing",
         kMiningSheet,
         {{8, "1000"}},
         {{19, "1,000"}, {20, "(0)"}, {23, "1,000"}, {26, "0"}}},
        {"mining: additions and deductions",
         kMiningSheet,
         {{8, "10000"}, {17, "2000"}, {18, "(500)"}},
         {{19, "11,500"}, {20, "(0)"}, {23, "11,500"}}},
        {"mining: ITAN payments below the tax",
         kMiningSheet,
         {{25, "1000"}, {32, "300"}},
         {{26, "1,000"}, {31, "1,000"}, {33, "0"}, {34, "700"}, {35, "(0)"}}},
        {"mining: ITAN payments above the tax",
         kMiningSheet,
         {{25, "1000"}, {32, "1200"}},
         {{31, "1,000"}, {33, "200"}, {34, "0"}, {35, "(200)"}}},
        {"mining: payments on account above the tax",
         kMiningSheet,
         {{25, "1000"}, {29, "1500"}, {32, "200"}},
         {{31, "(500)"}, {33, "200"}, {34, "0"}, {35, "(700)"}}},
        {"mining: credits without refund never make the sub-total negative",
         kMiningSheet,
         {{25, "1000"}, {27, "1500"}},
         {{31, "0"}, {33, "0"}, {34, "0"}, {35, "0"}}},
        {"mining: then the ITAN payments are the taxpayer's",
         kMiningSheet,
         {{25, "1000"}, {27, "1500"}, {32, "400"}},
         {{31, "0"}, {33, "400"}, {34, "0"}, {35, "(400)"}}},
    };
    // A fresh Statement is built for each case, so no text or enabled state carries from one case
    // to the next.
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Statement s(c.sheet());
        s.write(c.entered);
        expectLines(s, c.expected);
    }
}

TEST(StatementEngine, NothingIsComputedBeforeAnAmountIsEntered) {
    Statement s(details::hydrocarbonsSheet());
    s.write({{0, "LT5"}, {1, "LOTE"}, {5, "100"}});
    expectLines(s, {{15, ""}, {16, ""}, {20, ""}, {21, ""}, {24, ""}, {27, ""}});
}

// ---- Which lines can be used ----------------------------------------------

struct EnablingCase {
    const char* name;
    SheetOf sheet;
    bool rei;
    bool otherContracts;
    Lines entered;
    std::vector<std::pair<int, bool>> enabled;
    // Defaults to no texts, so a case can check only which lines are enabled.
    Lines expected = {};
};

TEST(StatementEngine, RulesOpenAndCloseTheirLines) {
    const std::vector<EnablingCase> cases{
        {"hydrocarbons opened with every line allowed",
         kHydrocarbonsSheet,
         true,
         true,
         {},
         {{11, true}, {12, true}, {15, false}, {16, false}, {17, true}, {23, false}, {24, false}}},
        {"hydrocarbons opened without REI nor other contracts",
         kHydrocarbonsSheet,
         false,
         false,
         {},
         {{11, false}, {12, false}, {17, false}}},
        {"a taxable total opens the Amazon-region investment",
         kHydrocarbonsSheet,
         true,
         true,
         {{8, "1000"}},
         {{23, true}}},
        {"a loss closes it and the loss of other contracts, emptied",
         kHydrocarbonsSheet,
         true,
         true,
         {{8, "1000"}, {17, "100"}, {23, "100"}, {9, "1500"}},
         {{17, false}, {23, false}},
         {{17, ""}, {23, ""}}},
        {"the loss of other contracts reopens without a loss",
         kHydrocarbonsSheet,
         true,
         true,
         {{8, "1000"}, {9, "1500"}, {9, "500"}},
         {{17, true}}},
        {"but never when the opener closed it",
         kHydrocarbonsSheet,
         true,
         false,
         {{8, "1000"}, {9, "1500"}, {9, "500"}},
         {{17, false}}},
        {"mining opened",
         kMiningSheet,
         true,
         true,
         {},
         {{19, false}, {20, false}, {22, false}, {26, false}, {31, false}, {36, false}}},
        {"mining: a taxable total opens the Amazon-region investment",
         kMiningSheet,
         true,
         true,
         {{8, "1000"}},
         {{22, true}}},
        {"mining: any REI text opens the update of the balance, 0 too",
         kMiningSheet,
         true,
         true,
         {{11, "0"}},
         {{36, true}}},
        {"mining: both REI lines empty close it, emptied",
         kMiningSheet,
         true,
         true,
         {{11, "0"}, {36, "70"}, {11, ""}},
         {{36, false}},
         {{36, ""}}},
    };
    for (const EnablingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Statement s(c.sheet(), c.rei, c.otherContracts);
        s.write(c.entered);
        for (const auto& [line, enabled] : c.enabled) {
            EXPECT_EQ(s.enabled(line), enabled) << "line " << line;
        }
        expectLines(s, c.expected);
    }
}

// Each row is the state a line has right after construction: whether it is enabled, whether it is
// locked, and its colour.
TEST(StatementEngine, LinesOpenInTheirDesignState) {
    struct Row {
        SheetOf sheet;
        int line;
        bool enabled;
        bool locked;
        BoxColor color;
    };
    // Computed lines start locked and grey. The additions and deductions lines start enabled but
    // locked and cyan, and take no typed keys. Plain entry lines start open and white.
    const std::vector<Row> rows{
        {kHydrocarbonsSheet, 8, true, false, BoxColor::White},
        {kHydrocarbonsSheet, 18, true, true, BoxColor::Cyan},
        {kHydrocarbonsSheet, 19, true, true, BoxColor::Cyan},
        {kHydrocarbonsSheet, 20, true, true, BoxColor::Grey},
        {kHydrocarbonsSheet, 24, false, true, BoxColor::Grey},
        {kHydrocarbonsSheet, 27, true, true, BoxColor::Grey},
        {kMiningSheet, 17, true, true, BoxColor::Cyan},
        {kMiningSheet, 19, false, true, BoxColor::Grey},
        {kMiningSheet, 32, true, false, BoxColor::White},
        {kMiningSheet, 34, false, true, BoxColor::Grey},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sheet().dialog.toStdString() + " line " + std::to_string(r.line));
        // Built const because box() is only read here.
        const Statement s(r.sheet());
        const Box& box = s.engine.box(r.line);
        EXPECT_EQ(box.enabled, r.enabled);
        EXPECT_EQ(box.locked, r.locked);
        EXPECT_EQ(box.color, r.color);
    }
}

// ---- The exclusive REI lines ----------------------------------------------

const QString kReiQuestion =
    QStringLiteral("Las casillas REI del ejercicio positivo y REI del ejercicio negativo son "
                   "excluyentes.\n¿Desea registrar información en la casilla REI del ejercicio "
                   "positivo?.");

TEST(StatementEngine, BothReiLinesAskWhichToKeep) {
    struct Case {
        const char* name;
        Answer answer;
        Lines expected;
        QString focus;
    };
    const std::vector<Case> cases{
        {"Yes keeps the line typed", Answer::Yes, {{11, "5"}, {12, ""}}, field(11)},
        {"No keeps the other", Answer::No, {{11, ""}, {12, "200"}}, field(12)},
    };
    for (const SheetOf sheet : {kHydrocarbonsSheet, kMiningSheet}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(sheet().dialog.toStdString() + ": " + c.name);
            Statement s(sheet());
            s.write({{8, "1000"}, {12, "200"}});
            s.messages.script({c.answer});
            s.type(11, "5");
            EXPECT_EQ(s.takeMessages(), QStringList{kReiQuestion});
            expectLines(s, c.expected);
            EXPECT_EQ(s.controls.takeFocusRequest(), c.focus);
            // The statement follows the line kept.
            EXPECT_EQ(s.text(15), c.answer == Answer::Yes ? "1,005" : "800");
        }
    }
}

TEST(StatementEngine, AZeroOrAFillingDialogAsksNothing) {
    for (const SheetOf sheet : {kHydrocarbonsSheet, kMiningSheet}) {
        SCOPED_TRACE(sheet().dialog.toStdString());
        Statement zero(sheet());
        zero.write({{12, "0"}});
        zero.type(11, "50");
        EXPECT_EQ(zero.takeMessages(), QStringList()) << "only amounts above 0 exclude";
        expectLines(zero, {{11, "50"}, {12, "0"}});

        Statement filling(sheet());
        filling.filling = true;
        filling.write({{11, "50"}, {12, "70"}});
        EXPECT_EQ(filling.takeMessages(), QStringList());
        expectLines(filling, {{11, "50"}, {12, "70"}});
    }
}

// ---- Focus forms and keys -------------------------------------------------

TEST(StatementEngine, ALineIsEditedAsDigitsAndShownByItsClass) {
    struct Case {
        SheetOf sheet;
        int line;
        QString shown;
        QString edited;
        QString left; // after leaving it again
    };
    const std::vector<Case> cases{
        {kHydrocarbonsSheet, 5, "(1,234)", "-1234", "(1,234)"},
        {kHydrocarbonsSheet, 7, "1,234", "1234", "1,234"},
        {kHydrocarbonsSheet, 9, "(1,500)", "1500", "(1,500)"},
        {kHydrocarbonsSheet, 8, "12345", "12345", "12,345"},
        {kHydrocarbonsSheet, 18, "12345", "12345", "12,345"},
        {kHydrocarbonsSheet, 25, "30.", "30.00", "30.00"},
        {kHydrocarbonsSheet, 8, "", "", ""},
        {kMiningSheet, 29, "2000", "2000", "(2,000)"},
        {kMiningSheet, 24, "7.5", "7.50", "7.50"},
        {kMiningSheet, 32, "1500", "1500", "1,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet().dialog.toStdString() + " line " + std::to_string(c.line));
        Statement s(c.sheet());
        s.engine.setText(c.line, c.shown);
        s.engine.gotFocus(c.line);
        EXPECT_EQ(s.text(c.line), c.edited);
        s.engine.lostFocus(c.line);
        EXPECT_EQ(s.text(c.line), c.left);
    }
}

TEST(StatementEngine, EachLineTakesItsOwnKeys) {
    struct Case {
        const char* name;
        int line;
        QString before;
        QString keys;
        QString after;
    };
    // All cases run on the hydrocarbons sheet. For example, "lote ñ á 2" loses the ñ and the á but
    // keeps all three blanks, giving "LOTE   2". The rate takes at most three whole digits and two
    // decimals, so "100.005" stops at "100.00".
    const std::vector<Case> cases{
        {"the number: upper case, no dash", 0, "", "lt-5", "LT5"},
        {"the description keeps blanks, not Ñ nor accents", 1, "", "lote ñ á 2", "LOTE   2"},
        {"the term takes two digits", 4, "", "123", "12"},
        {"a minus goes in front of the amount", 5, "123", "-", "-123"},
        {"a second minus is refused", 5, "-123", "-", "-123"},
        {"a minus in an empty line is typed", 7, "", "-5", "-5"},
        {"an amount takes digits only", 8, "", "12a.3-", "123"},
        {"the rate takes a point", 25, "", "30.", "30."},
        {"but one", 25, "30.", ".5", "30.5"},
        {"and three whole digits", 25, "", "1234", "123"},
        {"then two decimals", 25, "", "100.005", "100.00"},
        {"the additions take no keys", 18, "", "a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statement s(details::hydrocarbonsSheet());
        s.engine.setText(c.line, c.before);
        s.type(c.line, c.keys);
        EXPECT_EQ(s.text(c.line), c.after);
    }
}

TEST(StatementEngine, EveryKeyMarksTheStatementChangedButARefusedSignOrPoint) {
    Statement s(details::hydrocarbonsSheet());
    s.changes = 0;
    s.type(8, "a");
    EXPECT_EQ(s.changes, 1) << "a refused key counts";
    s.engine.setText(5, "-1");
    s.changes = 0;
    s.type(5, "-");
    EXPECT_EQ(s.changes, 0);
    s.engine.setText(25, "1.");
    s.changes = 0;
    s.type(25, ".");
    EXPECT_EQ(s.changes, 0);
    EXPECT_EQ(s.engine.keyPress(8, 13), 13) << "Enter moves on";
    EXPECT_EQ(s.changes, 0);
}

// ---- Additions and deductions ---------------------------------------------

TEST(StatementEngine, TheAdditionsLineOpensItsDialogForTheStatementNumber) {
    // The number must be set before the additions line can open its dialog.
    Statement s(details::hydrocarbonsSheet());
    s.write({{0, "LT5"}, {8, "10000"}});
    s.total = QStringLiteral("12345");
    s.type(18, "7");
    EXPECT_EQ(s.opened, QStringList{"DetAdicionesMH LT5"});
    expectLines(s, {{18, "12,345"}, {20, "22,345"}});
    EXPECT_FALSE(s.enabled(0)) << "the number cannot change any more";
    EXPECT_EQ(s.engine.box(0).color, BoxColor::Grey);
    EXPECT_EQ(s.controls.takeFocusRequest(), field(19));

    s.total = QStringLiteral("300");
    s.type(19, "\r");
    EXPECT_EQ(s.opened.last(), "DetDeduccionesMH LT5");
    expectLines(s, {{19, "(300)"}, {20, "22,045"}});
}

TEST(StatementEngine, TheAdditionsLineRefusesWhatItCannotOpen) {
    struct Case {
        const char* name;
        SheetOf sheet;
        QString number;
        int line;
        QString keys;
        QString message;
    };
    const QString hydroAdditions = details::hydrocarbonsSheet().texts.additionsNeedNumber;
    const std::vector<Case> cases{
        {"hydrocarbons additions without a number", kHydrocarbonsSheet, "", 18, "5",
         "Para ingresar a registrar las Adiciones debe primero ingresar el Número de Lote en "
         "Exploración y/o Explotación o Actividad"},
        {"hydrocarbons deductions without a number", kHydrocarbonsSheet, "", 19, "\r",
         "Para ingresar a registrar las Deducciones debe primero ingresar el Número de Lote en "
         "Exploración y/o Explotación o Actividad"},
        {"mining additions without a number", kMiningSheet, "", 17, "5",
         "Para ingresar a registrar las Adiciones debe primero ingresar el Número de Concesión "},
        {"hydrocarbons: Enter with another lot's number", kHydrocarbonsSheet, "OTRO", 18, "\r",
         "Ya se resgistró este Número de Lote en Exploración y/o Explotación o Actividad"},
        {"hydrocarbons: a digit with another lot's number", kHydrocarbonsSheet, "OTRO", 19, "1",
         "Ya se resgistró este Número de Lote en Exploración y/o Explotación o Actividad"},
        {"mining: a digit with another concession's number", kMiningSheet, "OTRO", 17, "1",
         "Ya se resgistró este Número de Concesión "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statement s(c.sheet());
        s.otherStatements = {"OTRO"};
        s.total = QStringLiteral("999");
        s.engine.setText(0, c.number);
        s.type(c.line, c.keys);
        EXPECT_EQ(s.takeMessages(), QStringList{c.message});
        EXPECT_EQ(s.opened, QStringList());
        EXPECT_EQ(s.text(c.line), "");
        EXPECT_TRUE(s.enabled(0));
    }
}

TEST(StatementEngine, NoDialogToOpenLeavesTheLineAsItWas) {
    Statement s(details::miningSheet());
    s.write({{0, "C1"}, {17, "500"}});
    s.total.reset();
    s.type(17, "1");
    EXPECT_EQ(s.opened, QStringList{"DetAdicionesMH C1"});
    EXPECT_EQ(s.text(17), "500");
}

// ---- The record: shown and stored -----------------------------------------

// A row as the working table gives it: every column of the sheet's lines,
// Null unless given.
details::ColumnValues storedRow(const StatementSheet& sheet, const details::ColumnValues& given) {
    details::ColumnValues row;
    for (const details::StatementLine& line : sheet.lines) {
        if (line.line != 0) {
            row.push_back({QString::fromLatin1(line.column), QVariant()});
        }
    }
    for (const details::ColumnValue& value : given) {
        for (details::ColumnValue& column : row) {
            if (column.column == value.column) {
                column.value = value.value;
            }
        }
    }
    return row;
}

struct LoadCase {
    // The sheet the stored row is built from.
    SheetOf sheet;
    const char* column;
    QVariant stored;
    int line;
    QString shown;
    // The text storedText gives back for the line after the load.
    QString storedBack;
};

TEST(StatementEngine, AStoredRowShowsAndStoresBackTheSame) {
    const std::vector<LoadCase> cases{
        {kHydrocarbonsSheet, "mto_cost_vntas", "-1500", 9, "(1,500)", "-1500"},
        {kHydrocarbonsSheet, "mto_cost_vntas", "1500", 9, "(1,500)", "-1500"},
        {kHydrocarbonsSheet, "mto_tot_patrim", "-500", 7, "(500)", "-500"},
        {kHydrocarbonsSheet, "mto_tot_patrim", "500", 7, "500", "500"},
        {kHydrocarbonsSheet, "mto_tot_activo", "12345", 5, "12345", "12345"},
        {kHydrocarbonsSheet, "mto_vtas_netas", "12345", 8, "12345", "12345"},
        {kHydrocarbonsSheet, "tasa_imp_renta", "30.00", 25, "30.00", "30.00"},
        {kHydrocarbonsSheet, "mto_rei_positi", "", 11, "", ""},
        {kHydrocarbonsSheet, "mto_rei_negati", QVariant(), 12, "", ""},
        {kHydrocarbonsSheet, "num_plazo_dura", "05", 4, "05", "5"},
        {kMiningSheet, "mto_pag_cuenta", "-2000", 29, "(2,000)", "-2000"},
        {kMiningSheet, "mto_sub_total", "-300", 31, "(300)", "-300"},
        {kMiningSheet, "mto_sub_total", "300", 31, "300", "300"},
        {kMiningSheet, "mto_sld_fa_fis", "4500", 34, "4500", "4500"},
        {kMiningSheet, "mto_sld_fa_con", "-200", 35, "(200)", "-200"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored.toString().toStdString());
        Statement s(c.sheet());
        // Each case loads a row that holds only its own column, under the key "L1".
        s.engine.load(storedRow(s.sheet, {{QString::fromLatin1(c.column), c.stored}}), "L1");
        EXPECT_EQ(s.text(0), "L1");
        EXPECT_EQ(s.text(c.line), c.shown);
        EXPECT_EQ(s.engine.storedText(c.line), c.storedBack);
    }
}

TEST(StatementEngine, TheLinesShownInParenthesesAreStoredNegative) {
    struct Case {
        SheetOf sheet;
        int line;
        QString typed;
        QString stored;
    };
    const std::vector<Case> cases{
        {kHydrocarbonsSheet, 9, "1500", "-1500"},
        {kHydrocarbonsSheet, 9, "(1,500)", "-1500"},
        {kHydrocarbonsSheet, 16, "(0)", "0"},
        {kHydrocarbonsSheet, 15, "10,000", "10000"},
        {kHydrocarbonsSheet, 5, "(1,234)", "-1234"},
        {kHydrocarbonsSheet, 25, "30", "30.00"},
        {kHydrocarbonsSheet, 8, "", ""},
        {kMiningSheet, 27, "2000", "-2000"},
        {kMiningSheet, 28, "2000", "-2000"},
        {kMiningSheet, 29, "(2,000)", "-2000"},
        {kMiningSheet, 30, "2000", "-2000"},
        {kMiningSheet, 31, "(500)", "-500"},
        {kMiningSheet, 33, "200", "200"},
        {kMiningSheet, 35, "(0)", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet().dialog.toStdString() + " line " + std::to_string(c.line));
        Statement s(c.sheet());
        // With filling set, setting texts asks no REI question.
        s.filling = true;
        s.engine.setText(c.line, c.typed);
        EXPECT_EQ(s.engine.storedText(c.line), c.stored);
    }
}

TEST(StatementEngine, ALoadRecalculatesAsItFillsAndKeepsTheStoredComputedLines) {
    Statement s(details::hydrocarbonsSheet());
    s.filling = true;
    s.engine.load(storedRow(s.sheet, {{"des_activ_rel", "LOTE"},
                                      {"fec_firma_conv", QDate(2006, 3, 15)},
                                      {"mto_vtas_netas", "10000"},
                                      {"mto_res_utilid", "999"},
                                      {"tasa_imp_renta", "10.00"}}),
                  "L1");
    expectLines(s, {{1, "LOTE"}, {2, "15/03/2006"}, {3, "__/__/____"}, {8, "10000"}});
    // The stored profit wins over the one computed from the sales; the
    // lines after it follow the profit as stored, until the stored total.
    expectLines(s, {{15, "999"}, {20, ""}, {27, ""}});
}

TEST(StatementEngine, TheDatesAreStoredAsDatesOrNull) {
    Statement s(details::miningSheet());
    s.engine.setText(2, "15/03/2006");
    s.engine.setText(3, "__/__/____");
    const details::ColumnValues stored = s.engine.stored();
    // Returns the value stored under the column. A column that is not there gives the text
    // "<missing>", so a missing column can be told apart from a Null value.
    const auto valueOf = [&](const char* column) {
        for (const details::ColumnValue& c : stored) {
            if (c.column == QLatin1String(column)) {
                return c.value;
            }
        }
        return QVariant(QStringLiteral("<missing>"));
    };
    EXPECT_EQ(valueOf("fec_firma_conv"), QVariant(QDate(2006, 3, 15)));
    EXPECT_TRUE(valueOf("fec_vigen_conv").isNull());
    // An empty amount line is stored as an empty QString, not as Null, unlike an unfilled date.
    EXPECT_EQ(valueOf("mto_act_saldo"), QVariant(QString()));
    EXPECT_EQ(valueOf("nro_concesion").toString(), "<missing>") << "the key is written apart";
}

// ---- The checks -----------------------------------------------------------

// The first check that fails: its message and the line it focuses.
std::pair<QString, int> firstFailing(const Statement& s) {
    // The checks run in the order statementChecks returns them, and the first failure is reported.
    // When none fails, the result is an empty message and kNoLine.
    for (const details::StatementCheck& check : details::statementChecks(s.sheet)) {
        if (check.failsWhen(s.engine)) {
            return {check.message, check.focus};
        }
    }
    return {QString(), kNoLine};
}

// A valid base: assets 1000 = liabilities 600 + equity 400. With sales of 10000 and a 30 rate, the
// tax lines are filled by the cascade.
const Lines kValidLot{{0, "LT5"}, {1, "LOTE CINCO"}, {5, "1000"}, {6, "600"},
                      {7, "400"}, {8, "10000"},      {25, "30"}};
const Lines kValidConcession{{0, "C1"},    {1, "MINA"}, {5, "1000"}, {6, "600"},
                             {7, "(500)"}, {5, "100"},  {8, "1000"}, {24, "30"}};

struct CheckCase {
    const char* name;
    SheetOf sheet;
    Lines changed;
    // The default kNoLine covers checks that move focus to no line, such as the date checks.
    QString message; // "" when every check passes
    int focus = kNoLine;
};

TEST(StatementEngine, TheChecksRunInTheirOrder) {
    const QString balance = QStringLiteral("Debe registrar datos en el balance.");
    const QString dates = QStringLiteral("La fecha de vigencia debe ser mayor a la de firma.");
    const QString term =
        QStringLiteral("El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99.");
    const std::vector<CheckCase> cases{
        {"a valid lot", kHydrocarbonsSheet, {}, ""},
        {"a valid concession", kMiningSheet, {}, ""},
        {"no number",
         kHydrocarbonsSheet,
         {{0, ""}},
         details::hydrocarbonsSheet().texts.numberMissing,
         0},
        {"no name",
         kMiningSheet,
         {{1, " "}},
         "Debe registrar el código y nombre de la concesión",
         0},
        {"an impossible signing date",
         kHydrocarbonsSheet,
         {{2, "31/02/2006"}},
         "La Fecha de firma del contrato no es Válida"},
        {"signed after the period",
         kHydrocarbonsSheet,
         {{2, "01/01/2007"}},
         "La Fecha Registrada No es Válida "},
        {"signed on its last day", kHydrocarbonsSheet, {{2, "31/12/2006"}}, ""},
        {"a signing date in part",
         kHydrocarbonsSheet,
         {{2, "12/0_/____"}},
         "La Fecha de firma del contrato no es válida "},
        {"an impossible validity date",
         kMiningSheet,
         {{2, "01/01/2006"}, {3, "30/02/2006"}},
         "La Fecha de vigencia del contrato no es Válida"},
        {"valid until 2500", kMiningSheet, {{2, "01/01/2006"}, {3, "01/01/2500"}}, ""},
        {"valid after 2500",
         kMiningSheet,
         {{2, "01/01/2006"}, {3, "02/01/2500"}},
         "La Fecha de vigencia No es Válida "},
        {"a validity date in part",
         kMiningSheet,
         {{3, "01/01/20__"}},
         "La Fecha de vigencia del contrato no es válida "},
        {"valid before signed", kHydrocarbonsSheet, {{2, "02/01/2006"}, {3, "01/01/2006"}}, dates},
        {"valid on the day signed", kHydrocarbonsSheet, {{2, "02/01/2006"}, {3, "02/01/2006"}}, ""},
        {"valid but never signed", kHydrocarbonsSheet, {{3, "02/01/2006"}}, dates},
        {"signed, validity not given", kHydrocarbonsSheet, {{2, "02/01/2006"}}, ""},
        {"a term of 0", kHydrocarbonsSheet, {{4, "0"}}, term, 4},
        {"a term of 00", kMiningSheet, {{4, "00"}}, term, 4},
        {"a term of 1", kHydrocarbonsSheet, {{4, "1"}}, ""},
        {"a term of 99", kHydrocarbonsSheet, {{4, "99"}}, ""},
        {"no income statement",
         kHydrocarbonsSheet,
         {{8, ""}, {25, ""}, {25, "30"}},
         "Debe registrar Información en el Estado de Ganancias y Pérdidas."},
        {"a concession with credits only", kMiningSheet, {{8, ""}, {29, "2000"}}, ""},
        {"an Amazon investment of 20%", kHydrocarbonsSheet, {{23, "2000"}}, ""},
        {"an Amazon investment above 20%",
         kHydrocarbonsSheet,
         {{23, "2001"}},
         "El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total de la Renta "
         "Imponible."},
        {"an Amazon investment without a taxable total", kMiningSheet, {{8, "0"}, {22, "500"}}, ""},
        {"no rate",
         kHydrocarbonsSheet,
         {{25, ""}},
         "Debe registrar la tasa del impuesto a la renta aplicada.",
         25},
        {"a rate of 100", kMiningSheet, {{24, "100"}}, ""},
        {"a rate above 100",
         kMiningSheet,
         {{24, "100.01"}},
         "La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100",
         24},
        {"hydrocarbons: no tax", kHydrocarbonsSheet, {{27, ""}}, balance, 27},
        {"mining: no balance in favour of the treasury", kMiningSheet, {{34, ""}}, balance, 0},
        {"no liabilities",
         kHydrocarbonsSheet,
         {{6, ""}},
         "Debe registrar Activo, pasivo y patrimonio.",
         5},
        {"assets that are not liabilities and equity",
         kMiningSheet,
         {{5, "1000"}},
         "El Activo debe ser igual al pasivo más patrimonio.",
         5},
        {"an amount wider than its column",
         kHydrocarbonsSheet,
         {{18, "1234567890123456"}},
         "El importe de la casilla Adiciones excede el máximo permitido.",
         18},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Statement s(c.sheet());
        // The sheet accessors are compared as pointers to pick the matching valid base, and the
        // case's changes are written over it.
        s.write(c.sheet == kMiningSheet ? kValidConcession : kValidLot);
        s.write(c.changed);
        const auto [message, focus] = firstFailing(s);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(focus, c.focus);
    }
}

} // namespace
} // namespace kvr::test
