#pragma once

class QAction;
class QToolBar;

namespace kvr {

// Makes a page viewer's toolbar work from the keyboard: each of its buttons
// is a Tab stop, drawn with the focus and pressed by Space, and the page
// buttons also answer Ctrl+PageUp (the previous page) and Ctrl+PageDown (the
// next page) wherever the focus stands in the viewer's window.
void reachPageButtons(QToolBar& bar, QAction& previous, QAction& next);

} // namespace kvr
