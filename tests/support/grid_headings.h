#pragma once

// A list grid as the user reads it: the headings of the columns it shows, in
// their order, each readable whole, the cells of a row, which of them stand
// at the right, the cells cut only as the grid's room requires, and the
// sideways scrolling that reaches every column. For the window tests
// (QtWidgets and GoogleTest).
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvr::test {

// The columns the grid shows, left to right.
inline std::vector<int> shownColumns(const QTableView& grid) {
    const QHeaderView& header = *grid.horizontalHeader();
    std::vector<int> columns;
    for (int visual = 0; visual < header.count(); ++visual) {
        if (!header.isSectionHidden(header.logicalIndex(visual))) {
            columns.push_back(header.logicalIndex(visual));
        }
    }
    return columns;
}

// The captions of the columns the grid shows, left to right.
inline QStringList shownCaptions(const QTableView& grid) {
    QStringList captions;
    for (const int column : shownColumns(grid)) {
        captions << grid.model()->headerData(column, Qt::Horizontal).toString();
    }
    return captions;
}

// The texts a row's shown cells show (the blanks around them unseen), left
// to right.
inline QStringList shownCells(const QTableView& grid, int row) {
    QStringList cells;
    for (const int column : shownColumns(grid)) {
        cells << grid.model()->index(row, column).data().toString().trimmed();
    }
    return cells;
}

// Where a row's shown cells stand, left to right: "R" at the right of the
// cell, "L" at its left.
inline QString cellSides(const QTableView& grid, int row) {
    QString sides;
    for (const int column : shownColumns(grid)) {
        const auto alignment =
            grid.model()->index(row, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        sides += (alignment & Qt::AlignRight) ? u'R' : u'L';
    }
    return sides;
}

// The words of a caption laid into lines of at most `width` pixels, as a
// reader takes them: a line break of the caption starts a line.
inline QStringList linesWithin(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& own : caption.split(u'\n')) {
        QString line;
        for (const QString& word : own.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines;
}

// Every shown heading reads whole in the header's font, also in bold (a
// highlighted heading): each word fits in its section's width within the
// margins, and its lines fit in the header's height.
inline void expectHeadingsWhole(const QTableView& grid) {
    const QHeaderView& header = *grid.horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    QFont bold = header.font();
    bold.setBold(true);
    for (const QFont& font : {header.font(), bold}) {
        const QFontMetrics metrics(font);
        for (const int column : shownColumns(grid)) {
            const QString caption = grid.model()->headerData(column, Qt::Horizontal).toString();
            const int width = header.sectionSize(column) - 2 * margin;
            const QStringList lines = linesWithin(caption, metrics, width);
            for (const QString& line : lines) {
                EXPECT_LE(metrics.horizontalAdvance(line), width) << caption.toStdString();
            }
            EXPECT_LE(static_cast<int>(lines.size()) * metrics.lineSpacing(), header.height())
                << caption.toStdString();
        }
    }
}

// Every shown heading reads whole (expectHeadingsWhole), and every shown cell
// of a row fits in its column.
inline void expectHeadingsAndCellsWhole(const QTableView& grid) {
    expectHeadingsWhole(grid);
    for (const int column : shownColumns(grid)) {
        const QString caption = grid.model()->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const QString cell = grid.model()->index(row, column).data().toString().trimmed();
            EXPECT_LE(grid.fontMetrics().horizontalAdvance(cell),
                      grid.horizontalHeader()->sectionSize(column))
                << caption.toStdString() << ": " << cell.toStdString();
        }
    }
}

// The room the style leaves a cell's text in a column.
inline int cellTextRoom(const QTableView& grid, int column) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.columnWidth(column) - 2 * margin;
}

// The width of the widest text among a column's cells.
inline int widestCell(const QTableView& grid, int column) {
    int widest = 0;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        const QString cell = grid.model()->index(row, column).data().toString().trimmed();
        widest = std::max(widest, grid.fontMetrics().horizontalAdvance(cell));
    }
    return widest;
}

// Takes away a tool tip still shown, at once.
inline void hideToolTipNow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel")) {
            window->hide();
        }
    }
}

// The tool tip a pause of the mouse over a cell shows ("" for none).
inline QString toolTipOverCell(QTableView& grid, int row, int column) {
    hideToolTipNow();
    const QPoint at = grid.visualRect(grid.model()->index(row, column)).center();
    QHelpEvent event(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &event);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    hideToolTipNow();
    return shown;
}

// A grid as a person reads it: every shown heading whole
// (expectHeadingsWhole) and every cell in sight whole, none cut; a grid whose
// columns do not fit scrolls sideways to the others.
inline void expectCellsReadInRoom(QTableView& grid, const std::string& where) {
    SCOPED_TRACE(where);
    expectHeadingsWhole(grid);
    const QFontMetrics metrics = grid.fontMetrics();
    for (const int column : shownColumns(grid)) {
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            if (!grid.visualRect(grid.model()->index(row, column))
                     .intersects(grid.viewport()->rect())) {
                continue;
            }
            const QString cell = grid.model()->index(row, column).data().toString().trimmed();
            EXPECT_LE(metrics.horizontalAdvance(cell), cellTextRoom(grid, column))
                << where << ": " << cell.toStdString() << " cut";
        }
    }
}

// Every cell shows whole and the shown columns fill the grid, the name's
// column holding room beyond its widest cell (the room the others leave).
inline void expectWholeWithTheNameTakingTheRoomLeft(QTableView& grid, int nameColumn,
                                                    const std::string& where) {
    expectHeadingsAndCellsWhole(grid);
    expectCellsReadInRoom(grid, where);
    int total = 0;
    for (const int column : shownColumns(grid)) {
        total += grid.columnWidth(column);
        // The user may still drag a column wider or narrower.
        EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(column), QHeaderView::Interactive);
    }
    EXPECT_EQ(total, grid.viewport()->width()) << where;
    EXPECT_GT(cellTextRoom(grid, nameColumn), widestCell(grid, nameColumn)) << where;
}

// The pixels of text drawn in a cell of a picture of a widget: those dark
// enough to be its letters, away from the cell's side borders.
inline int textPixels(const QImage& picture, const QRect& cell) {
    int dark = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left() + 2; x <= cell.right() - 2; ++x) {
            dark += qGray(picture.pixel(x, y)) < 80 ? 1 : 0;
        }
    }
    return dark;
}

// The columns wider than the grid are reached by scrolling sideways.
inline void expectScrollsToEveryColumn(const QTableView& grid) {
    const int beyond = grid.horizontalHeader()->length() - grid.viewport()->width();
    EXPECT_GE(grid.horizontalScrollBar()->maximum(), beyond);
}

} // namespace kvr::test
