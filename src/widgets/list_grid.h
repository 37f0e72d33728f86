#pragma once

class QTableView;

namespace kvr {

class QueryTableModel;

// Shows a list's rows in a read-only grid: the columns the list shows (a
// hidden column keeps its place in the rows, not on screen), headings shown
// whole (CaptionHeader), cells without the blanks that end their texts, one
// whole row chosen at a time, nothing typed into the cells. Each time the
// rows are read or the grid is resized the columns are sized to their
// heading and their cells; the grid scrolls sideways when they are wider
// than it, and the last column takes the room they leave.
void showListGrid(QTableView& grid, QueryTableModel& rows);

} // namespace kvr
