// The monthly assistants (boxes 128, 126, 130, 131) and the loss
// carry-forward of box 108 in their real windows: Enter walks the cells in
// the dialog's order, every amount typed under a heading is stored in that
// heading's column of its month (its box, for box 108), and the window fits
// the screen with its buttons.
#include "grid_window_fixture.h"
#include "insert_row.h"
#include "window_shots.h"

namespace kvr::test {
namespace {

// A row of the grid: its caption on screen and where its amounts are kept
// (the month of the payments row, the box of each column for box 108).
struct Row {
    // Text of the row's caption cell on screen, which cellUnder matches to find the row.
    QString caption;
    // For payment rows this holds one period such as "200601", matched against per_pag. For box
    // 108 rows it holds one box per column, in heading order, so its size must equal the number of
    // columns.
    QStringList keys;
};

// One parameter of the suite: the dialog to open and its members, how stored values are read back,
// the headings with their stored columns, the rows, the expected cells per column and in Enter
// order, the buttons, and the screenshot suffix.
struct Sheet {
    // Class name given to open(); the instantiation also uses it as the test name, so each sheet's
    // value must be unique and a valid test name.
    const char* dialog;
    // Name/value pairs set on the dialog before it opens, such as sCasilla for boxes 126, 130 and
    // 131, or sValor106 and sValor107 for box 108.
    std::vector<std::pair<QString, QVariant>> members;
    const char* kind; // tipo_asist of the payments rows; "" for box rows
    // The second string of each entry names the TMPACTA column that stored() selects for payment
    // rows.
    std::vector<HeadingColumn> columns;
    std::vector<Row> rows;
    // The cells of each column, and the cells in the order Enter reaches them.
    std::vector<QStringList> columnCells;
    // Object names the Enter walk must visit, in order, starting with the first heading's cell on
    // the first row.
    QStringList order;
    // After the last cell, focus must land on the first of these buttons, and all of them must fit
    // on screen.
    QStringList buttons;
    // Suffix of the screenshot name, e.g. "128" gives "grids-128".
    const char* shot;
};

// GoogleTest prints the parameter of a failing case with this, showing only the dialog name.
void PrintTo(const Sheet& sheet, std::ostream* out) {
    *out << sheet.dialog;
}

// Buttons of assistants without import; after the last cell, focus must reach CmdGrabar.
const QStringList kAccept{"CmdGrabar", "cmdCerrar"};
// With CmdImportar listed first, the Enter walk of boxes 128 and 131 must end on CmdImportar.
const QStringList kImport{"CmdImportar", "CmdGrabar", "cmdCerrar"};

// Pairs caption i with period i. periods needs at least as many entries as captions, e.g. "03 -
// 2006" with "200603" gives one row whose keys hold just "200603".
std::vector<Row> months(const QStringList& captions, const QStringList& periods) {
    std::vector<Row> rows;
    for (int i = 0; i < captions.size(); ++i) {
        rows.push_back({captions[i], {periods[i]}});
    }
    return rows;
}

// The cells of the arrays, row by row.
QStringList cells(const QStringList& arrays, const std::vector<int>& indexes) {
    // Because the index loop is outside the array loop, a row's cells are adjacent:
    // cells({"A","B"}, {1,2}) gives A_1, B_1, A_2, B_2, which is the order of an Enter walk across
    // each row.
    QStringList names;
    for (int index : indexes) {
        for (const QString& array : arrays) {
            names << array + "_" + QString::number(index);
        }
    }
    return names;
}

// One list per array, holding that array's cells in index order: columns({"A","B"}, {1,2}) gives
// {A_1, A_2} and {B_1, B_2}.
std::vector<QStringList> columns(const QStringList& arrays, const std::vector<int>& indexes) {
    std::vector<QStringList> cellsOf;
    for (const QString& array : arrays) {
        cellsOf.push_back(cells({array}, indexes));
    }
    return cellsOf;
}

// Row captions as the grids show the twelve months of 2006.
const QStringList kMonths2006{"01 - 2006", "02 - 2006", "03 - 2006", "04 - 2006",
                              "05 - 2006", "06 - 2006", "07 - 2006", "08 - 2006",
                              "09 - 2006", "10 - 2006", "11 - 2006", "12 - 2006"};
// The per_pag value of each 2006 month, matched to kMonths2006 by position.
const QStringList kPeriods2006{"200601", "200602", "200603", "200604", "200605", "200606",
                               "200607", "200608", "200609", "200610", "200611", "200612"};
// Only the first four months of 2007 appear, after 2006, in the grids of boxes 128 and 131.
const QStringList kMonths2007{"01 - 2007", "02 - 2007", "03 - 2007", "04 - 2007"};
const QStringList kPeriods2007{"200701", "200702", "200703", "200704"};

std::vector<Sheet> sheets() {
    // The six arrays of the box 128 grid, in the same order as its six headings, so entry c of
    // columns(k128, ...) belongs to heading c.
    const QStringList k128{"TxtUtilSaldo", "TxtCompen",    "TxtCompenItan",
                           "TxtCompenLey", "TxtOtrosCred", "TxtPagos"};
    // Sixteen indexes for box 128's sixteen rows: twelve months of 2006, then four of 2007.
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Indexes 1 to 12 for the twelve 2006 rows of box 130.
    const std::vector<int> january{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Nine indexes for April to December 2006 in box 126. The cell suffix keeps the month number,
    // so the first cell is TxtUtilSaldo_4, not _1.
    const std::vector<int> fromApril{4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Thirteen indexes for box 131: April 2006 (4) to April 2007 (16).
    const std::vector<int> toApril{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // mid(3) drops January to March, leaving nine captions to match the nine indexes of fromApril
    // and toApril's first part.
    const QStringList april2006 = kMonths2006.mid(3);
    const QStringList aprilPeriods = kPeriods2006.mid(3);
    // In the last sheet, kind "" makes stored() read DET by box. Each year row stores its balance
    // and compensation in two boxes, e.g. 2003 in 882 and 886. TxtMonto_0 to _3 form the balance
    // column and _4 to _7 the compensation column, so the walk goes down one column before the
    // next.
    return {
        {"FrmAnexo128",
         {},
         "4",
         {{"Utilización del saldo a favor", "saluti"},
          {"Compensación  SFMB", "compen"},
          {"Compensación ITAN", "pago_iean"},
          {"Compensación LEY 28843", "pago_iean_r"},
          {"Otros créditos ", "otrcre"},
          {"       Monto       Pagado", "pago_r"}},
         months(kMonths2006 + kMonths2007, kPeriods2006 + kPeriods2007),
         columns(k128, all),
         cells(k128, all),
         kImport,
         "128"},
        {"FrmAnexo126",
         {{"sCasilla", "126"}},
         "7",
         {{"Pago (No incluye intereses)", "saluti"}},
         months(april2006, aprilPeriods),
         columns({"TxtUtilSaldo"}, fromApril),
         cells({"TxtUtilSaldo"}, fromApril),
         kAccept,
         "126"},
        {"FrmAnexo130",
         {{"sCasilla", "130"}},
         "8",
         {{"Monto de la Retención", "saluti"}},
         months(kMonths2006, kPeriods2006),
         columns({"TxtUtilSaldo"}, january),
         cells({"TxtUtilSaldo"}, january),
         kAccept,
         "130"},
        {"FrmAnexo131",
         {{"sCasilla", "131"}},
         "9",
         {{"Pago  (No incluye intereses)", "saluti"}},
         months(april2006 + kMonths2007, aprilPeriods + kPeriods2007),
         columns({"TxtUtilSaldo"}, toApril),
         cells({"TxtUtilSaldo"}, toApril),
         kImport,
         "131"},
        {"FrmAnexo108",
         {{"sValor106", 10000000.0}, {"sValor107", 0.0}},
         "",
         {{" Saldo de pérdidas  al 31/12/2006", "balance"},
          {"Compensación de Pérdidas", "compensation"}},
         {{"2002", {"881", "885"}},
          {"2003", {"882", "886"}},
          {"2004", {"883", "887"}},
          {"2005", {"884", "888"}}},
         {{"TxtMonto_0", "TxtMonto_1", "TxtMonto_2", "TxtMonto_3"},
          {"TxtMonto_4", "TxtMonto_5", "TxtMonto_6", "TxtMonto_7"}},
         {"TxtMonto_0", "TxtMonto_1", "TxtMonto_2", "TxtMonto_3", "TxtMonto_4", "TxtMonto_5",
          "TxtMonto_6", "TxtMonto_7"},
         {"CmdGrabar", "CmdCancelar"},
         "108"},
    };
}

// Runs each test once per Sheet on the real dialog window that GridWindow opens.
class MonthlyGrid : public GridWindow, public ::testing::WithParamInterface<Sheet> {
protected:
    // Bound once, when the fixture is built, to the current sheet.
    const Sheet& s = GetParam();

    // What is kept for the cell of a column in a row.
    QString stored(const Row& row, std::size_t column, const HeadingColumn& c) {
        // An empty kind marks box rows: the value is read from DET by the key at the column's
        // position. For 108, row "2005" under its second heading reads box 888.
        if (QString(s.kind).isEmpty()) {
            return db()
                .scalar("SELECT i_valor FROM DET WHERE casilla=?", {row.keys[column]})
                .toString();
        }
        // For payment rows, the column named by c.column is read for the sheet's kind and the
        // row's period. For box 130, row "03 - 2006" reads saluti where tipo_asist is "8" and
        // per_pag is "200603".
        return db()
            .scalar(
                QString("SELECT %1 FROM TMPACTA WHERE tipo_asist=? AND per_pag=?").arg(c.column),
                {s.kind, row.keys.front()})
            .toString();
    }
};

// Checks the walk order, where focus lands, fit and look. It then compares what each cell should
// store with what stored() reads back after accepting.
TEST_P(MonthlyGrid, EnterWalksTheCellsAndEveryAmountIsStoredUnderItsHeading) {
    open(s.dialog, s.members);
    // The walk starts from the first column's first row cell, which is order's first entry.
    cellUnder(s.columns.front().heading, s.rows.front().caption)->setFocus();
    settle();
    walk(Qt::Key_Return);
    EXPECT_EQ(visited, s.order);
    EXPECT_EQ(QApplication::focusWidget(), child(s.buttons.front()));
    expectFits(s.buttons);
    shootWindow(*window, QStringLiteral("grids-%1").arg(s.shot));

    std::vector<QStringList> expected; // by row, by column
    for (const Row& row : s.rows) {
        QStringList values;
        for (const HeadingColumn& c : s.columns) {
            // The cell is found by its heading and row caption. storedForm gives the text that
            // should be kept for that cell, using the column's stored form.
            values << storedForm(cellUnder(c.heading, row.caption)->objectName(), c.stored);
        }
        expected.push_back(values);
    }
    // The expected values were collected before this call, so they are read from the window before
    // accepting.
    accept();
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        for (std::size_t c = 0; c < s.columns.size(); ++c) {
            // The column index is cast because QStringList indexes by int. The trace names the row
            // and heading of a cell that fails.
            EXPECT_EQ(stored(s.rows[r], c, s.columns[c]), expected[r][static_cast<int>(c)])
                << s.rows[r].caption.toStdString() << " / " << s.columns[c].heading;
        }
    }
}

// Pairs columnCells[c] with columns[c], so both lists in each sheet must keep the same heading
// order.
TEST_P(MonthlyGrid, EachHeadingSpansTheCellsOfItsColumn) {
    open(s.dialog, s.members);
    for (std::size_t c = 0; c < s.columns.size(); ++c) {
        expectUnder(s.columns[c].heading, s.columnCells[c]);
    }
    expectFits(s.buttons);
}

// The name generator gives each case its dialog name, e.g. FrmAnexo108.
INSTANTIATE_TEST_SUITE_P(EveryGridAssistant, MonthlyGrid, ::testing::ValuesIn(sheets()),
                         [](const auto& info) { return std::string(info.param.dialog); });

// A sent copy needs its own HDET rows and members, so it uses a plain, unparameterised fixture.
class SentLossCarryForward : public GridWindow {};

// The box 108 assistant of a sent copy: each amount the copy was sent with
// shows under its heading on its year's row, disabled, and Tab passes them
// all by to Cancelar, the only button.
TEST_F(SentLossCarryForward, ShowsTheAmountsDisabledAndTabPassesThemBy) {
    // Two boxes for each of the four years, as in the box 108 sheet: 881 to 884 under the balance
    // heading and 885 to 888 under compensation.
    const std::pair<const char*, const char*> sent[] = {
        {"881", "0"}, {"882", "1200"}, {"883", "0"}, {"884", "5000"},
        {"885", "0"}, {"886", "700"},  {"887", "0"}, {"888", "2000"},
    };
    // Each row is written for the declarant, period 2006 and Correl "001", the same correl that
    // openWith passes as sCorrel.
    for (const auto& [casilla, valor] : sent) {
        insertRow(db(), "HDET",
                  {{"TIP_DOC_D", 6},
                   {"Doc_id_d", QString(kDeclarant)},
                   {"periodo", "2006"},
                   {"Formulario", "0QZN"},
                   {"Correl", "001"},
                   {"Casilla", casilla},
                   {"i_valor", valor},
                   {"idcasilla", "01"},
                   {"cNumero", "000000"}});
    }
    openWith("FrmAnexo108", {{"sRuc", QString(kDeclarant)},
                             {"iAccion", 1},
                             {"bHistorico", true},
                             {"sCorrel", "001"},
                             {"sValor106", 10000000.0},
                             {"sValor107", 0.0}});
    // The headings are matched as text, so their spacing must stay exactly as the dialog shows it.
    const char* balance = " Saldo de pérdidas  al 31/12/2006";
    const char* compensation = "Compensación de Pérdidas";
    // Stored values appear with a thousands separator, e.g. "1200" shows as "1,200", while zeros
    // show as "0".
    const struct {
        const char* year;
        const char* heading;
        const char* shown;
    } cells[] = {
        {"2002", balance, "0"},      {"2003", balance, "1,200"},      {"2004", balance, "0"},
        {"2005", balance, "5,000"},  {"2002", compensation, "0"},     {"2003", compensation, "700"},
        {"2004", compensation, "0"}, {"2005", compensation, "2,000"},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(std::string(cell.year) + " / " + cell.heading);
        const QLineEdit* shown = cellUnder(QString::fromUtf8(cell.heading), cell.year);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), cell.shown);
        EXPECT_FALSE(shown->isEnabled());
    }
    // With CmdGrabar hidden, CmdCancelar is the only button left for Tab to reach.
    EXPECT_FALSE(child<QPushButton>("CmdGrabar")->isVisible());
    shootWindow(*window, QStringLiteral("grids-108-sent"));

    // Records each focused widget and stops once focus is lost or a name repeats, which means
    // focus has come back round. The twelve presses are only a cap. The result expected is
    // CmdCancelar alone: Tab returns to it and never reaches a disabled cell.
    QStringList reached;
    for (int presses = 0; presses < 12; ++presses) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || reached.contains(focus->objectName())) {
            break;
        }
        reached << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
        settle();
    }
    EXPECT_EQ(reached, QStringList{"CmdCancelar"});
}

} // namespace
} // namespace kvr::test
