#include "desktop_habits.h"

#include "focus_marking_style.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace kvr {

namespace {

const char* const kCommandKeysName = "kvrCommandKeysOutOfControls";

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

// Alt+Down on a list: it opens the closed list and closes the open one, as on
// every desktop, choosing nothing.
bool opensOrClosesList(const QWidget& widget, const QKeyEvent& key) {
    return key.key() == Qt::Key_Down &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && isList(widget);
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
    explicit CommandKeysOutOfControls(QObject* application) : QObject(application) {
        setObjectName(QString::fromLatin1(kCommandKeysName));
    }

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

} // namespace

void keepCommandKeysOutOfControls() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application && !application->findChild<QObject*>(QString::fromLatin1(kCommandKeysName),
                                                         Qt::FindDirectChildrenOnly)) {
        application->installEventFilter(new CommandKeysOutOfControls(application));
    }
}

void takeDesktopHabits() {
    markEveryFocus();
    keepCommandKeysOutOfControls();
}

} // namespace kvr
