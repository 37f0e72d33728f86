#pragma once

// A turn of the mouse wheel as the window system delivers it: to the window
// under the pointer, which hands it to the widget under the pointer, and on
// from there to what holds that widget until one takes it. For the window
// tests (QtWidgets and QtTest).
#include <QApplication>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace kvr::test {

// One notch of a wheel, as a mouse reports it.
constexpr int kNotch = 120;

// Whether the window shows the widget at its point `at`: the widget, or a
// part of it, is what the pointer there stands over.
inline bool showsAt(QWidget& widget, QPoint at) {
    QWidget* window = widget.window();
    QWidget* under = window->childAt(widget.mapTo(window, at));
    return under == &widget || widget.isAncestorOf(under) || (!under && &widget == window);
}

// Turns the wheel `notches` notches with the pointer at the point `at` of a
// widget: a negative turn (towards the user) scrolls down, a positive one up;
// a wheel turned sideways (a tilt, a touch pad) scrolls across. The events it
// queues run.
inline void turnWheel(QWidget& widget, QPoint at, int notches, Qt::Orientation way = Qt::Vertical) {
    QWidget* window = widget.window();
    const QPoint local = widget.mapTo(window, at);
    const QPoint delta =
        way == Qt::Vertical ? QPoint(0, kNotch * notches) : QPoint(kNotch * notches, 0);
    QWheelEvent turn(QPointF(local), QPointF(window->mapToGlobal(local)), QPoint(), delta,
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&turn);
    QApplication::instance()->notify(window->windowHandle(), &turn);
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
}

// The same, with the pointer at the middle of the widget.
inline void turnWheel(QWidget& widget, int notches, Qt::Orientation way = Qt::Vertical) {
    turnWheel(widget, widget.rect().center(), notches, way);
}

} // namespace kvr::test
