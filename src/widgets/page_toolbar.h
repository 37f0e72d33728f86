#pragma once

class QAction;
class QScrollBar;
class QToolBar;
class QWidget;

namespace kvr {

// Makes a page viewer's toolbar work from the keyboard: each of its buttons
// is a Tab stop, drawn with the focus and pressed by Space, and the page
// buttons also answer Ctrl+PageUp (the previous page) and Ctrl+PageDown (the
// next page) wherever the focus stands in the viewer's window.
void reachPageButtons(QToolBar& bar, QAction& previous, QAction& next);

// Makes the page a viewer shows move by keys, as the bars beside it move it:
// `page` (the area the page shows in) becomes a Tab stop, its focus drawn
// round the part of the page in sight; there, and on every other stop of
// `window` that leaves the key to its window (a toolbar button PageUp,
// PageDown, Home and End, its arrows moving among the toolbar's buttons; the
// page number's field Up, Down, PageUp and PageDown), Up and Down move the
// page a step of `vertical`, PageUp and PageDown a large step, Home and End
// to its top and its bottom, Left and Right a step of `horizontal`.
void movePageByKeys(QWidget& window, QWidget& page, QScrollBar& vertical, QScrollBar& horizontal);

} // namespace kvr
