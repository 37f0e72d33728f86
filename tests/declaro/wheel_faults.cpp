#include "wheel_faults.h"

#include "command_keys.h"
#include "wheel_turns.h"
#include "window_focus.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace kvr::test {

namespace {

// The part of a control the pointer stands over: the part of a grid or a
// text area that shows its rows, the control itself otherwise.
QWidget& aimedPart(QWidget& control) {
    auto* area = qobject_cast<QAbstractScrollArea*>(&control);
    return area ? *area->viewport() : control;
}

// The point of that part the pointer stands at: on a tab bar (wider than
// what it shows when its tabs scroll) the middle of its current tab, or of
// the part it shows when that tab is hidden; the middle of the part
// otherwise.
QPoint aimedPoint(const QWidget& part) {
    const auto* bar = qobject_cast<const QTabBar*>(&part);
    if (!bar) {
        return part.rect().center();
    }
    const QRect current = bar->tabRect(bar->currentIndex());
    return current.isValid() ? current.center() : bar->visibleRegion().boundingRect().center();
}

// Scrolls every page that holds the control until the control is in sight.
void bringIntoSight(QWidget& control) {
    for (QWidget* up = control.parentWidget(); up; up = up->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(up);
            page && page->widget() && page->widget()->isAncestorOf(&control)) {
            page->ensureWidgetVisible(&control);
        }
    }
    settleEvents();
}

// A turn down, then a turn up, with the pointer over the part given: the
// control shows and holds what it did, the focus stays and no window opens.
QStringList faultsOfTurnsOver(QWidget& part, QWidget& control, const QString& how) {
    QStringList faults;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QString before = controlState(control);
    const OpenedWindowGuard opened;
    for (const int notches : {-1, 1}) {
        turnWheel(part, aimedPoint(part), notches);
        const QString turned =
            how + (notches < 0 ? QStringLiteral(", down: ") : QStringLiteral(", up: "));
        if (controlState(control) != before) {
            faults << turned + u'"' + before + QStringLiteral("\" became \"") +
                          controlState(control) + u'"';
        }
        if (QApplication::focusWidget() != focus) {
            faults << turned + QStringLiteral("the focus went to ") + focusedName();
        }
    }
    if (!opened.closed().isEmpty()) {
        faults << how + QStringLiteral(": a window opened: ") +
                      opened.closed().join(QStringLiteral(", "));
    }
    return faults;
}

} // namespace

bool takesTheWheel(const QWidget& widget) {
    return qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           (qobject_cast<const QAbstractSlider*>(&widget) &&
            !qobject_cast<const QScrollBar*>(&widget)) ||
           qobject_cast<const QTabBar*>(&widget) ||
           qobject_cast<const QAbstractScrollArea*>(&widget);
}

QStringList faultsOfWheelTurns(QWidget& control, const QString& name) {
    QStringList faults;
    bringIntoSight(control);
    QWidget& part = aimedPart(control);
    if (!showsAt(part, aimedPoint(part))) {
        return {name + QStringLiteral(": under no pointer in sight")};
    }
    if (QApplication::focusWidget() != &control) {
        faults << faultsOfTurnsOver(part, control, name + QStringLiteral(" not focused"));
    }
    control.setFocus(Qt::TabFocusReason);
    settleEvents();
    if (QApplication::focusWidget() != &control) {
        return faults; // its window's rules sent the focus elsewhere
    }
    bringIntoSight(control);
    faults << faultsOfTurnsOver(part, control, name + QStringLiteral(" focused"));
    auto* list = qobject_cast<QComboBox*>(&control);
    if (!list) {
        return faults;
    }
    const QString closed = controlState(control);
    list->showPopup();
    settleEvents();
    if (!list->view()->isVisible()) {
        return faults;
    }
    faults << faultsOfTurnsOver(*list->view()->viewport(), control, name + QStringLiteral(" open"));
    QTest::keyClick(list->view(), Qt::Key_Escape);
    settleEvents();
    if (controlState(control) != closed) {
        faults << name + QStringLiteral(" open, then closed: \"") + closed +
                      QStringLiteral("\" became \"") + controlState(control) + u'"';
    }
    return faults;
}

} // namespace kvr::test
