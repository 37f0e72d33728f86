/*
 * Presses the focused push button when Return or Enter arrives, accepting the event; otherwise it
 * returns false and leaves the event untouched.
 */
#include "enter_on_button.h"

#include <QKeyEvent>
#include <QPushButton>

namespace kvr {

bool pressFocusedButton(QWidget& window, QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) {
        return false;
    }
    // Null when nothing has the focus or the focused widget is not a push button.
    auto* button = qobject_cast<QPushButton*>(window.focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible()) {
        return false;
    }
    event.accept();
    button->click();
    return true;
}

} // namespace kvr
