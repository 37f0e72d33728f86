#pragma once

class QTableView;

namespace kvr {

class QueryTableModel;

// Shows a list's rows in a read-only grid set up as every item view
// (setUpItemView): the columns the list shows (a hidden column keeps its
// place in the rows, not on screen), headings shown whole (CaptionHeader),
// cells without the blanks that end their texts. The columns fit
// the grid's room (fitColumnsToRoom), each as wide as its heading, its cells
// and its footer (when the grid draws a footer row): the name (the text shown
// as stored whose field is declared longest; a code shown through its value
// list, a date or an amount only when no such text is shown) takes what the
// others leave; every text shows whole, and the grid scrolls sideways when
// its columns do not fit.
void showListGrid(QTableView& grid, QueryTableModel& rows);

} // namespace kvr
