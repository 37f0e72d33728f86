#pragma once

class QKeyEvent;
class QWidget;

namespace kvr {

// Enter on a focused push button presses that button, as on any desktop. The
// windows whose buttons are never default buttons (so that Enter in a field
// moves on and never presses one) call it first in their keyPressEvent: a
// button that is not a default button lets Enter through to its window.
// True when it pressed the button (the event is then accepted).
bool pressFocusedButton(QWidget& window, QKeyEvent& event);

} // namespace kvr
