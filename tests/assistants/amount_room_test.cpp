// Every amount and total of the assistants and schedules shows its largest
// figure whole: each cell typed with more nines than it takes, walked with
// Enter as a person walks it, each total then at the largest sum its cells
// reach. The figures are stated here, with their separators and signs: a
// month's ten digits, an opening balance's eleven, a retirement in
// parentheses, a rate at its cap, and each total the sum of its parts at
// theirs. Every text field of the window is measured with the window's own
// font against its room, and the window still fits the screen.
#include "detail_list.h"
#include "grid_window_fixture.h"
#include "shown_whole.h"
#include "window_shots.h"

#include <QSet>

namespace kvr::test {
namespace {

using Members = std::vector<std::pair<QString, QVariant>>;

// More nines than any cell takes: each keeps as many as it allows.
const QString kNines(16, u'9');

// Cells and the figure each shows.
struct Figure {
    QStringList cells;
    const char* shown;
};

struct RoomCase {
    const char* dialog;
    Members members;
    const char* first; // the cell the walk starts from
    std::vector<Figure> figures;
    QStringList buttons;
    // Rows the window is opened over (a credit list whose total "Otros" shows).
    std::function<void(AssistantsFixture&)> seed = {};
    // Cells that take away from a total (retirements), emptied after the
    // walk, and the figures then: the totals at their largest.
    QStringList emptied = {};
    std::vector<Figure> figuresOnceEmptied = {};
    // A heading of a grid and the cells under it, its total among them.
    std::vector<std::pair<const char*, QStringList>> headings = {};
};

void PrintTo(const RoomCase& c, std::ostream* out) {
    *out << c.dialog;
}

// "<array>_<index>" for each array and index, index by index.
QStringList named(const QStringList& arrays, int first, int last) {
    QStringList names;
    for (int index = first; index <= last; ++index) {
        for (const QString& array : arrays) {
            names << array + u'_' + QString::number(index);
        }
    }
    return names;
}

// The credit list of "Otros" at the largest total its field is designed for,
// thirteen digits: a hundred rows of eleven nines and one of 99.
std::function<void(AssistantsFixture&)> creditsOf(const QString& box) {
    return [box](AssistantsFixture& f) {
        for (int n = 1; n <= 100; ++n) {
            f.addCredit(box, QString::number(n), "99999999999");
        }
        f.addCredit(box, "101", "99");
    };
}

const QStringList kAcceptButtons{"CmdGrabar", "cmdCerrar"};
const QStringList kImportButtons{"CmdImportar", "CmdGrabar", "cmdCerrar"};
const Members kBlock{{"sNumAnexo", "1"}, {"sNumLote_Con", "L-1"}, {"sTipo", "H"}};

std::vector<RoomCase> roomCases() {
    const QStringList payments{"TxtUtilSaldo", "TxtCompen",    "TxtCompenItan",
                               "TxtCompenLey", "TxtOtrosCred", "TxtPagos"};
    const QStringList additions{"TxtAdiCompMej",     "TxtAdiAportes",   "TxtAdiCosto",
                                "TxtAdiIncMayorVal", "TxtAdiIncRevVol", "TxtAdiOtras"};
    const QStringList charges{"TxtCarDPCompMej", "TxtCarDPCosto", "TxtCarDPIncMayorVal",
                              "TxtCarDPIncRevVol", "TxtCarDPOtras"};
    return {
        {"FrmAnexo128",
         {},
         "TxtUtilSaldo_1",
         {{named(payments, 1, 16), "9,999,999,999"},
          {named({"TxtTotal"}, 1, 16), "59,999,999,994"},
          {{"TxtTotalImp"}, "959,999,999,904"}},
         kImportButtons,
         {},
         {},
         {},
         {{"Total", named({"TxtTotal"}, 1, 16) << "TxtTotalImp"}}},
        {"FrmAnexo126",
         {{"sCasilla", "126"}},
         "TxtUtilSaldo_4",
         {{named({"TxtUtilSaldo"}, 4, 12), "9,999,999,999"}, {{"TxtTotal"}, "89,999,999,991"}},
         kAcceptButtons,
         {},
         {},
         {},
         {{"Pago (No incluye intereses)", named({"TxtUtilSaldo"}, 4, 12) << "TxtTotal"}}},
        {"FrmAnexo130",
         {{"sCasilla", "130"}},
         "TxtUtilSaldo_1",
         {{named({"TxtUtilSaldo"}, 1, 12), "9,999,999,999"}, {{"TxtTotal"}, "119,999,999,988"}},
         kAcceptButtons,
         {},
         {},
         {},
         {{"Monto de la Retención", named({"TxtUtilSaldo"}, 1, 12) << "TxtTotal"}}},
        {"FrmAnexo131",
         {{"sCasilla", "131"}},
         "TxtUtilSaldo_4",
         {{named({"TxtUtilSaldo"}, 4, 16), "9,999,999,999"}, {{"TxtTotal"}, "129,999,999,987"}},
         kImportButtons,
         {},
         {},
         {},
         {{"Pago  (No incluye intereses)", named({"TxtUtilSaldo"}, 4, 16) << "TxtTotal"}}},
        {"FrmAnexo108",
         {{"sValor106", 10000000.0}, {"sValor107", 0.0}},
         "TxtMonto_0",
         {{named({"TxtMonto"}, 0, 7), "9,999,999,999"},
          {{"TxtTotal", "TxtTotalCP"}, "39,999,999,996"}},
         {"CmdGrabar", "CmdCancelar"},
         {},
         {},
         {},
         {{" Saldo de pérdidas  al 31/12/2006", named({"TxtMonto"}, 0, 3) << "TxtTotal"},
          {"Compensación de Pérdidas", named({"TxtMonto"}, 4, 7) << "TxtTotalCP"}}},
        {"FrmAnexo317A",
         {},
         "txtSaldoIni_1",
         {{named({"txtSaldoIni"}, 1, 9), "99,999,999,999"},
          {named(additions, 1, 9), "9,999,999,999"},
          {named({"TxtRetVentas", "TxtRetOtros"}, 1, 9), "(9,999,999,999)"},
          {named({"TxtTotal"}, 1, 9), "139,999,999,995"},
          {{"TxtTotalCas"}, "1,259,999,999,955"}},
         kAcceptButtons,
         {},
         named({"TxtRetVentas", "TxtRetOtros"}, 1, 9),
         {{named({"TxtRetVentas", "TxtRetOtros"}, 1, 9), ""},
          {named({"TxtTotal"}, 1, 9), "159,999,999,993"},
          {{"TxtTotalCas"}, "1,439,999,999,937"}}},
        {"FrmAnexo328B",
         {},
         "txtSaldoIni_1",
         {{named({"txtSaldoIni", "TxtCarDPSaldoIni"}, 1, 9), "99,999,999,999"},
          {named({"TxtDeprec"}, 1, 9), "100.00"},
          {named(charges, 1, 9), "9,999,999,999"},
          {named({"TxtCarDPTotCarPer"}, 1, 9), "149,999,999,994"},
          {named({"TxtRetVentas"}, 1, 9), "(9,999,999,999)"},
          {named({"TxtTotal"}, 1, 9), "239,999,999,994"},
          {{"TxtTotalCas"}, "2,159,999,999,946"}},
         kAcceptButtons,
         {},
         named({"TxtRetVentas"}, 1, 9),
         {{named({"TxtRetVentas"}, 1, 9), ""},
          {named({"TxtTotal"}, 1, 9), "249,999,999,993"},
          {{"TxtTotalCas"}, "2,249,999,999,937"}}},
        {"FrmAnexo103",
         {},
         "TxtMonto_0",
         {{named({"TxtMonto"}, 0, 25), "9,999,999,999"},
          {{"TxtMonto_26"}, "9,999,999,999,999"},
          {{"TxtTotal"}, "10,259,999,999,973"}},
         {"CmdGrabar", "CmdCancelar"},
         creditsOf("546")},
        {"FrmAnexo105",
         {},
         "TxtMonto_0",
         {{named({"TxtMonto"}, 0, 6), "9,999,999,999"},
          {{"TxtMonto_7"}, "9,999,999,999,999"},
          {{"TxtTotal"}, "10,069,999,999,992"}},
         {"CmdGrabar", "CmdCancelar"},
         creditsOf("554")},
        {"DetAdicionesMH",
         kBlock,
         "TxtMonto_0",
         {{named({"TxtMonto"}, 0, 26), "9,999,999,999"}, {{"TxtTotal"}, "269,999,999,973"}},
         {"CmdGrabar", "CmdCancelar"}},
        {"DetDeduccionesMH",
         kBlock,
         "TxtMonto_0",
         {{named({"TxtMonto"}, 0, 7), "9,999,999,999"}, {{"TxtTotal"}, "79,999,999,992"}},
         {"CmdGrabar", "CmdCancelar"}},
    };
}

class AmountRoom : public GridWindow, public ::testing::WithParamInterface<RoomCase> {
protected:
    const RoomCase& c = GetParam();

    void openCase() {
        if (c.seed) {
            c.seed(*this);
            // The credit list opened from "Otros" is left at once.
            scripts.push_back(
                [](details::DetailDialog& list) { click(list, details::ListDialog::kLeave); });
        }
        if (QString(c.dialog).startsWith("Det")) {
            Members members{
                {"sRuc", QString(kDeclarant)}, {"bHistorico", false}, {"sCorrel", QString()}};
            members.insert(members.end(), c.members.begin(), c.members.end());
            openWith(c.dialog, members);
        } else {
            open(c.dialog, c.members);
        }
    }

    // The cells a panned grid has shown whole in the window so far.
    QSet<QString> seen;

    void expectFiguresWhole(const std::vector<Figure>& figures, const QString& where) {
        SCOPED_TRACE(where.toStdString());
        for (const Figure& figure : figures) {
            for (const QString& name : figure.cells) {
                const auto* cell = child<QLineEdit>(name);
                ASSERT_NE(cell, nullptr) << name.toStdString();
                EXPECT_EQ(cell->text(), figure.shown) << name.toStdString();
                if (panBar() && inView(cell)) {
                    seen.insert(name);
                } else if (!panBar() && cell->isVisible()) {
                    EXPECT_TRUE(window->rect().contains(inWindow(cell))) << name.toStdString();
                }
            }
        }
        EXPECT_EQ(cutFields(*window), QStringList());
        expectFits(c.buttons);
        shootWindow(*window, QStringLiteral("room-%1%2").arg(c.dialog, where));
    }
};

TEST_P(AmountRoom, EveryCellAndTotalShowsItsLargestFigureWhole) {
    openCase();
    for (const auto& [heading, under] : c.headings) {
        expectUnder(QString::fromUtf8(heading), under);
    }
    child(c.first)->setFocus();
    settle();
    walk(Qt::Key_Return, {}, kNines);
    // The last cell walked is left as well.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    expectFiguresWhole(c.figures, QString());
    if (QScrollBar* bar = panBar()) {
        bar->setValue(bar->maximum() - bar->value());
        settle();
        expectFiguresWhole(c.figures, QStringLiteral("-panned"));
        for (const Figure& figure : c.figures) {
            for (const QString& name : figure.cells) {
                EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " never in view";
            }
        }
    }
    if (c.emptied.isEmpty()) {
        return;
    }
    for (const QString& name : c.emptied) {
        QWidget* cell = child(name);
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(cell, Qt::Key_Backspace);
        QTest::keyClick(cell, Qt::Key_Tab);
        settle();
    }
    expectFiguresWhole(c.figuresOnceEmptied, QStringLiteral("-emptied"));
}

INSTANTIATE_TEST_SUITE_P(EveryAssistant, AmountRoom, ::testing::ValuesIn(roomCases()),
                         [](const auto& info) { return std::string(info.param.dialog); });

} // namespace
} // namespace kvr::test
