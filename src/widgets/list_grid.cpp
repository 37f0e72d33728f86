#include "list_grid.h"

#include "caption_header.h"
#include "grid_columns.h"
#include "item_view.h"
#include "query_table_model.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace kvr {

namespace {

// The grid shows the columns the list shows.
void showColumns(QTableView& grid, const QueryTableModel& rows) {
    for (int c = 0; c < rows.columnCount(); ++c) {
        grid.setColumnHidden(c, !rows.column(c).visible);
    }
}

// The width a column keeps so that its footer shows whole; 0 when the
// grid has no footer row.
int footerWidth(const QTableView& grid, const QueryTableModel& rows, int column) {
    if (!rows.design().footerRow) {
        return 0;
    }
    const QHeaderView& header = *grid.horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return header.fontMetrics().horizontalAdvance(rows.footer(column)) + 4 * margin;
}

// The width a column keeps at the least: its footer whole, and the digits
// its list asks for.
int leastWidth(const QTableView& grid, const QueryTableModel& rows, int column) {
    const int digits = rows.column(column).leastDigits;
    const int asked = digits > 0 ? grid.fontMetrics().horizontalAdvance(QString(digits, u'0')) : 0;
    return std::max(footerWidth(grid, rows, column), asked);
}

// How likely a column is to hold the list's name: -1 for a number, which
// never does; 0 for a code shown through its value list or a date; a text
// shown as stored ranks by the length its field is declared with, so that a
// name or an address outranks a document number or a plate.
int nameRank(const QueryTableModel& rows, int column) {
    const GridColumn& c = rows.column(column);
    if (c.rightAligned()) {
        return -1;
    }
    if (!c.values.empty() || !c.picture.isEmpty()) {
        return 0;
    }
    return 1 + rows.declaredLength(column);
}

// The shown columns that may hold the list's name: those that rank highest.
bool mayHoldTheName(const QTableView& grid, const QueryTableModel& rows, int column) {
    int highest = -1;
    for (int c = 0; c < rows.columnCount(); ++c) {
        if (!grid.isColumnHidden(c)) {
            highest = std::max(highest, nameRank(rows, c));
        }
    }
    return highest >= 0 && nameRank(rows, column) == highest;
}

} // namespace

void showListGrid(QTableView& grid, QueryTableModel& rows) {
    grid.setHorizontalHeader(new CaptionHeader(&grid)); // owned by the grid
    grid.setModel(&rows);
    setUpItemView(grid);
    // Reading the rows anew resets the header: the list's columns are shown
    // again at once, and sized once the reading is over, when the texts of
    // their value lists (added after the rows are read) are there too.
    QObject::connect(&rows, &QAbstractItemModel::modelReset, &grid,
                     [&grid, &rows] { showColumns(grid, rows); });
    // New totals may be wider than their columns.
    QObject::connect(&rows, &QueryTableModel::footersChanged, &grid,
                     [&grid] { fitColumnsSoon(grid); });
    showColumns(grid, rows);
    // The name takes the room the others leave; every text stays whole.
    fitColumnsToRoom(
        grid, [&grid, &rows](int column) { return mayHoldTheName(grid, rows, column); },
        [&grid, &rows](int column) { return leastWidth(grid, rows, column); });
}

} // namespace kvr
