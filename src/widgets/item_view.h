#pragma once

class QAbstractItemView;

namespace kvr {

// Sets up an item view of the programs (a list on a form or a dialog, a
// chooser's grid, a reference viewer, the host's lists) as every one of them
// behaves: whole rows chosen, one at a time, nothing typed into its cells;
// one Tab stop, which Tab and Shift+Tab leave for the window's next and
// previous control (Ctrl+Tab turns a tab control's page); the current row
// moves only by the arrows, Ctrl+Home and Ctrl+End, PageUp and PageDown
// (wherever the current cell stands, a hidden column too) or a click; Home
// and End go to the row's first and last column, scrolling a wide view
// sideways. A letter, a digit or
// a space typed there moves nothing (no search by the first letters) and
// goes on to the window; a letter composed from a dead key, which the input
// method hands over without a key, moves nothing either.
void setUpItemView(QAbstractItemView& view);

// Gives an item view the keyboard focus back on its current row (the row it
// highlights) once a window opened from it has closed, so that the arrows,
// Ctrl+Home and Ctrl+End, PageUp and PageDown act on it at once. A window not
// active again yet gives the view the focus when it is. A view disabled or
// hidden is left alone.
void focusCurrentRow(QAbstractItemView& view);

} // namespace kvr
