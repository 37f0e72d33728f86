// A chooser's grid fitted to its room: every column as wide as its heading
// and its cells, the name taking what the others leave; no text shows cut,
// and a grid whose columns do not fit scrolls sideways to each of them.
#include "grid_columns.h"
#include "grid_headings.h"
#include "qt_app.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

constexpr int kName = 1;
const QStringList kHeadings{"RUC", "Razón Social", "Periodo", "Formulario", "Control"};

struct FitCase {
    const char* what;
    int gridWidth;
    const char* name;
    bool scrolls; // the columns are wider than the grid
};

const FitCase kCases[] = {
    {"a short name takes the room left", 640, "EMPRESA UNO S.A.", false},
    {"a long name shows whole and the grid scrolls to the others", 640,
     "EMPRESA DEMOSTRACIÓN DE SERVICIOS GENERALES Y CONSULTORÍA INTEGRAL S.A.C.", true},
    {"a grid too narrow for the headings scrolls with every cell whole", 300, "EMPRESA UNO S.A.",
     true},
};

TEST(GridColumns, EveryColumnShowsItsHeadingAndCellsAndTheNameTakesWhatIsLeft) {
    kvr::test::qtApp();
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(0, kHeadings.size());
        model.setHorizontalHeaderLabels(kHeadings);
        model.appendRow({new QStandardItem("20100070970"), new QStandardItem(c.name),
                         new QStandardItem("2006"), new QStandardItem("0QZN"),
                         new QStandardItem("0000012345")});
        // A name cut from a catalogue at a fixed width ends in blanks.
        model.appendRow({new QStandardItem("20000000001"), new QStandardItem("COMERCIAL S.R.L.   "),
                         new QStandardItem("2006"), new QStandardItem("0QZN"),
                         new QStandardItem("0000067890")});
        QTableView grid;
        grid.setModel(&model);
        kvr::fitColumnsToRoom(grid, [](int column) { return column == kName; });
        grid.resize(c.gridWidth, 200);
        grid.show();
        QCoreApplication::processEvents();

        const QFontMetrics cells = grid.fontMetrics();
        int total = 0;
        for (int column = 0; column < model.columnCount(); ++column) {
            total += grid.columnWidth(column);
            EXPECT_GE(grid.columnWidth(column), grid.horizontalHeader()->sectionSizeHint(column))
                << kHeadings[column].toStdString() << ": heading cut";
            for (int row = 0; row < model.rowCount(); ++row) {
                const QString text = model.item(row, column)->text().trimmed();
                EXPECT_LE(cells.horizontalAdvance(text), kvr::test::cellTextRoom(grid, column))
                    << text.toStdString() << " cut";
                EXPECT_EQ(kvr::test::toolTipOverCell(grid, row, column), QString())
                    << text.toStdString();
            }
        }
        if (c.scrolls) {
            EXPECT_GT(total, grid.viewport()->width());
            EXPECT_GE(grid.horizontalScrollBar()->maximum(), total - grid.viewport()->width());
        } else {
            // The columns fill the grid, none beyond it.
            EXPECT_EQ(total, grid.viewport()->width());
        }
    }
}

} // namespace
