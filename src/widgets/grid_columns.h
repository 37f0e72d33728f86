#pragma once

#include <functional>

class QTableView;
class QWidget;

namespace kvr {

// Sizes a read-only grid's shown columns to its room, and again whenever its
// rows are read or its room changes: each column as wide as its heading and
// its cells, but the name column (the one of the columns `isText` names whose
// text is longest, its widest cell or its caption on one line; else the last
// shown one) takes the room the others leave. The name wants its cells and
// its caption on one line: while it has less, the other columns' headings
// take more lines (as many as the header holds), so that a number or a code
// keeps the width its cells need and the room goes to the name. No text shows
// cut: when the room is still less than the name's cells need, every column
// keeps the width its cells need and the grid scrolls sideways. A cell whose
// text shows cut all the same (a column the user narrowed) offers the whole
// text as its tool tip, and no cell shows the blanks that end its text. The
// grid shows one line a row. `leastWidth`, when given, names a width a column
// keeps at the least (what the grid draws in it besides its heading and
// cells, such as a total). Call it once the grid has its model.
void fitColumnsToRoom(QTableView& grid, std::function<bool(int column)> isText,
                      std::function<int(int column)> leastWidth = {});

// Fits the columns of a grid given to fitColumnsToRoom again, once the
// events now queued are handled: after a change that its model does not
// announce to the grid (new totals under its columns).
void fitColumnsSoon(QTableView& grid);

// The width a grid needs to show every shown heading whole beside its row
// selectors (when shown) and a vertical scroll bar, within its frame.
int widthForHeadings(const QTableView& grid);

// The width a grid needs to show every shown column's heading and cells whole
// (and the least width fitColumnsToRoom was given) beside its row selectors
// (when shown) and a vertical scroll bar, within its frame.
int widthForColumns(const QTableView& grid);

// Widens a window that shows a grid, once laid out, as far as the screen it
// stands on allows (largestWindowSize) so that every column of the grid shows
// in sight, and keeps the widened window within that screen; and again each
// time the grid's rows are read anew (a first row added to an empty list, a
// longer name). The grid scrolls sideways only when the screen has no room
// for its columns.
void widenForColumns(QWidget& window, QTableView& grid);

} // namespace kvr
