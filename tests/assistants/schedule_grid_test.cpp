// The fixed-asset schedules of boxes 317 and 328 in their real windows: every
// amount typed under a heading is stored in that heading's column, Tab and
// Enter walk the cells in the schedule's order with the pan bar following
// the focus, and the window fits the screen at the width it was drawn with.
#include "grid_window_fixture.h"
#include "window_shots.h"

#include <QImage>

namespace kvr::test {
namespace {

const QStringList kClasses{"Terrenos",
                           "Edificios y otras construcciones",
                           "Maquinaria y equipo y otras unidades de explotación",
                           "Unidades de transporte",
                           "Muebles y enseres",
                           "Equipos diversos",
                           "Unidades de reemplazo",
                           "Unidades por recibir",
                           "Trabajos en curso"};
const char* const kFinals = "SALDOS FINALES al 31/12/2006";

struct Schedule {
    const char* dialog;
    const char* table;
    const char* casilla;
    // The typed columns under their headings, and the computed ones whose
    // figure as shown is stored.
    std::vector<HeadingColumn> typedColumns;
    std::vector<HeadingColumn> shownColumns;
    // The cells' arrays of each block; the right block's last is the last
    // one Enter visits in a row.
    QStringList left;
    QStringList right;
    // The boxes of the final balances, class by class.
    QStringList boxes;
    // Group headings and the headings under them.
    std::vector<std::pair<const char*, QStringList>> groups;
    // The final balances take the focus after the right block.
    bool finalsTakeFocus;
    const char* shot;
};

const Schedule kFixedAssets{
    "FrmAnexo317A",
    "FMBWMOV_IME",
    "317",
    {{"SALDOS INICIALES al  01/01/2006", "saldoini"},
     {"Compras y mejoras", "AdiCompMej"},
     {"Aportes", "AdiAportes"},
     {"Costo", "AdiCosto"},
     {"Incremento por el mayor valor", "AdiIncMayorVal"},
     {"Incremento por Revaluación Voluntaria", "AdiIncRevVol"},
     {"Otras", "AdiOtras"},
     {"Ventas", "RetVentas", Stored::Negative},
     {"Otros", "RetOtros", Stored::Negative}},
    {{kFinals, "SaldoFin"}},
    {"txtSaldoIni", "TxtAdiCompMej", "TxtAdiAportes", "TxtAdiCosto", "TxtAdiIncMayorVal"},
    {"TxtAdiIncRevVol", "TxtAdiOtras", "TxtRetVentas", "TxtRetOtros"},
    {"318", "319", "321", "322", "323", "324", "395", "396", "397"},
    {{"ADICIONES",
      {"Compras y mejoras", "Aportes", "Reorganización de sociedades",
       "Incremento por Revaluación Voluntaria", "Otras"}},
     {"Reorganización de sociedades", {"Costo", "Incremento por el mayor valor"}},
     {"RETIROS", {"Ventas", "Otros"}}},
    false,
    "317"};

const Schedule kDepreciation{
    "FrmAnexo328B",
    "FMBWMOVDA_IME",
    "328",
    {{"SALDOS INICIALES al 01/01/2006", "SaldoIni"},
     {"%       DEPRE CIACION", "Deprec", Stored::Rate},
     {"De Saldos Iniciales", "CarDPSaldoIni"},
     {"Compras, mejoras y aportes", "CarDPCompMej"},
     {"Costo", "CarDPCosto"},
     {"Incremento por el mayor valor", "CarDPIncMayorVal"},
     {"Incremento por Revaluación Voluntaria", "CarDPIncRevVol"},
     {"Otras", "CarDPOtras"},
     {"RETIRO POR VENTAS Y OTROS", "RetVentas", Stored::Negative}},
    {{"TOTAL CARGOS DEL PERIODO", "CarDPTotCarPer"}, {kFinals, "SaldoFin"}},
    {"txtSaldoIni", "TxtDeprec", "TxtCarDPSaldoIni", "TxtCarDPCompMej", "TxtCarDPCosto",
     "TxtCarDPIncMayorVal"},
    {"TxtCarDPIncRevVol", "TxtCarDPOtras", "TxtCarDPTotCarPer", "TxtRetVentas"},
    {"555", "556", "557", "558", "559", "594", "595", "596", "597"},
    {{"CARGO POR DEPRECIACION DEL PERIODO",
      {"De Saldos Iniciales", "ADICIONES", "TOTAL CARGOS DEL PERIODO"}},
     {"ADICIONES",
      {"Compras, mejoras y aportes", "Reorganización de sociedades",
       "Incremento por Revaluación Voluntaria", "Otras"}},
     {"Reorganización de sociedades", {"Costo", "Incremento por el mayor valor"}}},
    true,
    "328"};

void PrintTo(const Schedule& schedule, std::ostream* out) {
    *out << schedule.dialog;
}

QString arrayOf(const QString& cell) {
    return cell.left(cell.lastIndexOf('_'));
}

QStringList cellsOf(const QStringList& arrays, int row) {
    QStringList cells;
    for (const QString& array : arrays) {
        cells << array + "_" + QString::number(row);
    }
    return cells;
}

class ScheduleGrid : public GridWindow, public ::testing::WithParamInterface<Schedule> {
protected:
    const Schedule& s = GetParam();

    void openSchedule() {
        open(s.dialog);
        cellUnder(s.typedColumns.front().heading, kClasses.front())->setFocus();
        settle();
    }

    // After each move: the pan bar shows the block of the focused cell, the
    // cell shows whole, and the rules' pan is the bar's.
    void expectPanFollows() {
        QWidget* focus = QApplication::focusWidget();
        const QString array = arrayOf(focus->objectName());
        if (!s.left.contains(array) && !s.right.contains(array) && array != "TxtTotal") {
            return;
        }
        const int expected = s.left.contains(array) ? 0 : 45;
        EXPECT_EQ(panBar()->value(), expected) << focus->objectName().toStdString();
        EXPECT_EQ(dialog->pan(), expected) << focus->objectName().toStdString();
        EXPECT_TRUE(inView(focus)) << focus->objectName().toStdString();
    }

    void shoot(const QString& suffix) {
        shootWindow(*window, QStringLiteral("grids-%1%2").arg(s.shot, suffix));
    }

    // Every cell found on screen under a heading of the table, in the row of
    // each class, holds in the stored row of that class the amount typed
    // into it (or, for a computed column, the figure it shows); each final
    // balance is also its class's box.
    void acceptAndExpectStored() {
        std::map<std::pair<QString, int>, QString> expected; // column, class -> value
        QStringList finals;
        for (int row = 1; row <= 9; ++row) {
            const QString caption = kClasses[row - 1];
            for (const HeadingColumn& c : s.typedColumns) {
                expected[{c.column, row}] =
                    storedForm(cellUnder(c.heading, caption)->objectName(), c.stored);
            }
            for (const HeadingColumn& c : s.shownColumns) {
                expected[{c.column, row}] = cellUnder(c.heading, caption)->text().remove(',');
            }
            finals << cellUnder(kFinals, caption)->text().remove(',');
        }
        accept();
        for (const auto& [at, value] : expected) {
            EXPECT_EQ(db().scalar(QString("SELECT %1 FROM %2 WHERE casilla=? AND claseact=?")
                                      .arg(at.first, s.table),
                                  {s.casilla, QString::number(at.second)})
                          .toString(),
                      value)
                << at.first.toStdString() << " of class " << at.second;
        }
        for (int row = 1; row <= 9; ++row) {
            EXPECT_EQ(db().scalar("SELECT i_valor FROM DET WHERE casilla=?", {s.boxes[row - 1]})
                          .toString(),
                      finals[row - 1])
                << s.boxes[row - 1].toStdString();
        }
    }
};

TEST_P(ScheduleGrid, EnterWalksEachRowAcrossBothBlocksAndEveryAmountIsStoredUnderItsHeading) {
    openSchedule();
    walk(Qt::Key_Return, [this] { expectPanFollows(); });
    QStringList order;
    for (int row = 1; row <= 9; ++row) {
        order << cellsOf(s.left, row) << cellsOf(s.right, row);
    }
    if (s.finalsTakeFocus) {
        // The first final balance, locked: Enter there moves no further.
        order << "TxtTotal_1";
    }
    EXPECT_EQ(visited, order);
    EXPECT_EQ(QApplication::focusWidget(), child(s.finalsTakeFocus ? "TxtTotal_1" : "CmdGrabar"));

    panBar()->setValue(0);
    settle();
    shoot("");
    panBar()->setValue(45);
    settle();
    shoot("-right");
    acceptAndExpectStored();
}

TEST_P(ScheduleGrid, TabWalksTheLeftBlockThenTheRightBlockAndThePanBarFollows) {
    openSchedule();
    walk(Qt::Key_Tab, [this] { expectPanFollows(); });
    QStringList order;
    for (int row = 1; row <= 9; ++row) {
        order << cellsOf(s.left, row);
    }
    for (int row = 1; row <= 9; ++row) {
        order << cellsOf(s.right, row);
    }
    for (int row = 1; s.finalsTakeFocus && row <= 9; ++row) {
        order << "TxtTotal_" + QString::number(row);
    }
    EXPECT_EQ(visited, order);
    EXPECT_EQ(QApplication::focusWidget(), child("CmdGrabar"));
    acceptAndExpectStored();
}

TEST_P(ScheduleGrid, ThePanBarAndAClickInTheOtherBlockMoveTheViewAndTheRulesPan) {
    openSchedule();
    QScrollBar* bar = panBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 45);
    EXPECT_EQ(bar->singleStep(), 45);
    EXPECT_EQ(bar->pageStep(), 45);
    QLabel* totalCaption = child<QLabel>("Label1_0");
    EXPECT_FALSE(totalCaption->isVisible());

    // A click in the trough right of the thumb pans to the right block.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 25, bar->height() / 2));
    settle();
    EXPECT_EQ(bar->value(), 45);
    EXPECT_EQ(dialog->pan(), 45);
    EXPECT_TRUE(totalCaption->isVisible());
    const QStringList rightEnd = cellsOf(s.right, 1) + QStringList{"TxtTotal_1", "TxtTotalCas"};
    for (const QString& cell : rightEnd) {
        EXPECT_TRUE(inView(child(cell))) << cell.toStdString();
    }

    // A click on the left block's last cell, at the edge still in view,
    // pans back with the focus.
    QWidget* last = child(s.left.last() + "_2");
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(last->width() - 3, last->height() / 2));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(dialog->pan(), 0);
    EXPECT_FALSE(totalCaption->isVisible());
    for (const QString& cell : cellsOf(s.left, 1)) {
        EXPECT_TRUE(inView(child(cell))) << cell.toStdString();
    }

    // The rules panning on their own move the bar and the view.
    dialog->setPan(45);
    settle();
    EXPECT_EQ(bar->value(), 45);
    EXPECT_TRUE(inView(child("TxtTotalCas")));
}

TEST_P(ScheduleGrid, HeadingsSpanTheirCellsAndTheWindowHasAtLeastTheWidthItWasDrawnWith) {
    open(s.dialog);
    for (const auto& [group, under] : s.groups) {
        const QRect over = inWindow(label(group));
        for (const QString& heading : under) {
            const QRect column = inWindow(label(heading));
            EXPECT_TRUE(column.left() >= over.left() && column.right() <= over.right())
                << heading.toStdString() << " is not under " << group;
        }
    }
    for (const HeadingColumn& c : s.typedColumns) {
        QStringList cells;
        for (int row = 1; row <= 9; ++row) {
            cells << cellUnder(c.heading, kClasses[row - 1])->objectName();
        }
        expectUnder(c.heading, cells);
    }
    expectUnder(kFinals, {"TxtTotal_1", "TxtTotal_9", "TxtTotalCas"});
    // 9405 twips at the screen's dots per inch, wider where a block's cells
    // need more room for their largest figures.
    const double dpi = window->screen()->logicalDotsPerInch();
    EXPECT_GE(window->width(), qRound(9405 * dpi / 1440));
    expectFits({"CmdGrabar", "cmdCerrar"});
}

// Where the text of a heading is drawn, in the pan area's viewport: the
// box around its dark pixels inside its frame; empty when none is drawn.
QRect drawnText(QLabel& heading, const QWidget& viewport) {
    const QImage drawn = heading.grab().toImage();
    const int border = heading.frameWidth() + 1;
    QRect box;
    for (int y = border; y < drawn.height() - border; ++y) {
        for (int x = border; x < drawn.width() - border; ++x) {
            if (qGray(drawn.pixel(x, y)) < 100) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box.isEmpty() ? box : box.translated(heading.mapTo(&viewport, QPoint(0, 0)));
}

TEST_P(ScheduleGrid, GroupHeadingsReadWholeOverTheirColumnsInViewAtBothPanPositions) {
    open(s.dialog);
    const QWidget* viewport = child<QScrollArea>()->viewport();
    for (const int pan : {0, 45}) {
        panBar()->setValue(pan);
        settle();
        shoot(QStringLiteral("-headings-%1").arg(pan));
        for (const auto& [group, under] : s.groups) {
            QLabel* heading = label(group);
            const QRect text = drawnText(*heading, *viewport);
            // A heading over a column in view reads whole over it; any
            // other shows its text whole or not at all (out of view counts
            // as not at all).
            bool columnInView = false;
            for (const QString& column : under) {
                const QLabel* below = label(column);
                columnInView |= viewport->rect().contains(
                    QRect(below->mapTo(viewport, QPoint(0, 0)), below->size()));
            }
            const std::string at = std::string(group) + " at " + std::to_string(pan);
            if (columnInView) {
                EXPECT_TRUE(text.intersects(viewport->rect())) << at;
            }
            if (text.intersects(viewport->rect())) {
                EXPECT_TRUE(viewport->rect().contains(text)) << at;
                const QRect span(heading->mapTo(viewport, QPoint(0, 0)), heading->size());
                EXPECT_TRUE(text.left() >= span.left() && text.right() <= span.right()) << at;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothSchedules, ScheduleGrid,
                         ::testing::Values(kFixedAssets, kDepreciation),
                         [](const auto& info) { return std::string(info.param.dialog); });

} // namespace
} // namespace kvr::test
