#pragma once

// The focus as a window test reads it, the steps a window queues (a Tab
// sent by Enter, a refresh of its widgets) let run, and a condition waited
// for. For the window tests.
#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>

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

// Waits, the event loop running, until the condition holds (ten seconds at
// most, for a loaded machine); whether it holds. For what comes a moment
// later: a key from the X server, a button pressed by its access key.
inline bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000) {
        QTest::qWait(10);
    }
    return condition();
}

} // namespace kvr::test
