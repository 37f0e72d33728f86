#include "desktop_habits.h"

#include "focus_marking_style.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>

namespace kvr {

namespace {

const char* const kCommandKeysName = "kvrCommandKeysOutOfControls";
const char* const kWheelName = "kvrWheelOnThePage";

// Installs a watcher of every event of the application, owned by the
// application and named `name`, unless one of that name watches already.
template <typename Watcher> void watchOnce(const char* name) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application &&
        !application->findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) {
        auto* watcher = new Watcher(application); // owned by the application
        watcher->setObjectName(QString::fromLatin1(name));
        application->installEventFilter(watcher);
    }
}

// A key that only holds the others down: Alt, Meta, Shift or Ctrl pressed
// alone, whose press nothing but the menus follow.
bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

// A key pressed with Alt or Meta held, itself neither of them.
bool isCommandKey(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !isModifierKey(key.key());
}

// A closed list, or the open list it shows (a window of its own that the
// list holds).
bool isList(const QWidget& widget) {
    return qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QComboBox*>(widget.window()->parentWidget());
}

// Alt with the arrow given, and no other key held.
bool isAltWith(const QKeyEvent& key, Qt::Key arrow) {
    return key.key() == arrow && (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

// Alt+Down on a list: it opens the closed list and closes the open one, as on
// every desktop, choosing nothing.
bool opensOrClosesList(const QWidget& widget, const QKeyEvent& key) {
    return isAltWith(key, Qt::Key_Down) && isList(widget);
}

// The window's commands: its menu bar and the menus it opens.
bool isMenu(const QObject& widget) {
    return qobject_cast<const QMenuBar*>(&widget) || qobject_cast<const QMenu*>(&widget);
}

// Watches every key press of the application. One with Alt or Meta goes to
// the window's access keys and shortcuts first: no control may claim it
// ahead of them (as a text field claims the keys it types, or an open list
// Enter), so they act whatever control has the focus. One that none of them
// took is kept from the control that has the focus, which would type it,
// choose by it, press itself or move, and from every widget it would go on
// to, its window included. The menus keep theirs.
class CommandKeysOutOfControls final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) ||
            !watched->isWidgetType()) {
            return false;
        }
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const auto& widget = static_cast<const QWidget&>(*watched);
        if (!isCommandKey(key) || isMenu(widget) || opensOrClosesList(widget, key)) {
            return false;
        }
        event->ignore(); // no widget's: a shortcut, or none, takes it
        return true;
    }
};

// A control that a turn of the wheel would change: a list (closed or
// editable), a spin box, a slider or dial, a tab bar. A scroll bar scrolls.
bool choosesByWheel(const QObject& object) {
    return qobject_cast<const QComboBox*>(&object) ||
           qobject_cast<const QAbstractSpinBox*>(&object) ||
           qobject_cast<const QTabBar*>(&object) ||
           (qobject_cast<const QAbstractSlider*>(&object) &&
            !qobject_cast<const QScrollBar*>(&object));
}

// A widget that the toolkit gives the focus on a wheel turn over it (a list,
// a spin box) takes it from a click or a key only.
void takeNoFocusFromTheWheel(QWidget& widget) {
    if ((widget.focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
        widget.setFocusPolicy(Qt::StrongFocus);
    }
}

// Watches every wheel turn of the application. One over a control it would
// change is kept from the control and goes on to what holds the control, up
// to the page or view that scrolls by it, as a turn over a label does. Every
// widget is seen before it is first shown, when it is polished: the one the
// toolkit would give the focus on a wheel turn takes it no more from there.
class WheelOnThePage final : public QObject {
public:
    explicit WheelOnThePage(QObject* application) : QObject(application) {
        for (QWidget* widget : QApplication::allWidgets()) {
            takeNoFocusFromTheWheel(*widget);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            takeNoFocusFromTheWheel(static_cast<QWidget&>(*watched));
        } else if (event->type() == QEvent::Wheel && choosesByWheel(*watched)) {
            event->ignore(); // not the control's: what holds it scrolls
            return true;
        }
        return false;
    }
};

} // namespace

void keepCommandKeysOutOfControls() {
    watchOnce<CommandKeysOutOfControls>(kCommandKeysName);
}

void keepTheWheelOnThePage() {
    watchOnce<WheelOnThePage>(kWheelName);
}

void takeDesktopHabits() {
    markEveryFocus();
    keepCommandKeysOutOfControls();
    keepTheWheelOnThePage();
}

} // namespace kvr
