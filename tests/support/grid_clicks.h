#pragma once

// A grid as the user sees and clicks it: the rows it highlights, and a mouse
// click on a row. For the window tests (QtWidgets and QtTest).
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <vector>

namespace kvr::test {

// The rows the grid highlights, in order.
inline std::vector<int> highlightedRows(const QTableView& grid) {
    std::vector<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A left click, with the keys given, on the first shown cell of a row
// (scrolled into sight first).
inline void clickRow(QTableView& grid, int row, Qt::KeyboardModifiers keys = {}) {
    int column = 0;
    while (column < grid.model()->columnCount() - 1 && grid.isColumnHidden(column)) {
        ++column;
    }
    const QModelIndex cell = grid.model()->index(row, column);
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, keys, grid.visualRect(cell).center());
    QCoreApplication::processEvents();
}

} // namespace kvr::test
