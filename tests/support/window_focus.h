#pragma once

// The focus as a window test reads it, and the steps a window queues (a Tab
// sent by Enter, a refresh of its widgets) let run. For the window tests.
#include <QApplication>
#include <QString>
#include <QWidget>

namespace kvr::test {

// The name of the widget that holds the focus ("" for none).
inline QString focusedName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Runs the events queued, and those they queue in turn.
inline void settleEvents() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace kvr::test
