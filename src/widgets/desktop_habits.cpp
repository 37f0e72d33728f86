#include "desktop_habits.h"

#include "focus_marking_style.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTextEdit>
#include <algorithm>
#include <iterator>
#include <vector>

namespace kvr {

namespace {

const char* const kCommandKeysName = "kvrCommandKeysOutOfControls";
const char* const kWheelName = "kvrWheelOnThePage";
const char* const kReadOnlyName = "kvrReadOnlyFieldsUntyped";
const char* const kAccessKeysName = "kvrPageSeenFirstForAccessKeys";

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

// The list whose open list a widget stands in; null for none.
QComboBox* openListOf(const QWidget& widget) {
    auto* list = qobject_cast<QComboBox*>(widget.window()->parentWidget());
    return list && list->view()->isVisible() ? list : nullptr;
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
// to, its window included. The menus keep theirs. Alt+Up in an open list
// closes it, as Alt+Down does.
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
        if (event->type() == QEvent::KeyPress && isAltWith(key, Qt::Key_Up)) {
            if (QComboBox* list = openListOf(widget)) {
                list->hidePopup();
                return true;
            }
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

// Whether the widget is a text control locked for reading.
bool readOnlyField(const QObject& object) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&object)) {
        return line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(&object)) {
        return text->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&object)) {
        return plain->isReadOnly();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&object)) {
        return spin->isReadOnly();
    }
    return false;
}

// Watches every input method event of the application: one for a field
// locked for reading is kept from it (the toolkit's text controls take the
// text of such an event even when locked).
class ReadOnlyFieldsUntyped final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod && readOnlyField(*watched)) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// A control of a window that an access key names: a button, a caption with
// its field, a frame, or a tab of a tab bar.
struct AccessTarget {
    QWidget* control;
    int tab = -1; // the tab of a tab bar; -1 for a control of the page

    bool isTab() const { return tab >= 0; }
};

// Whether a text marks the key as its access key.
bool marks(const QString& text, const QKeySequence& key) {
    return text.contains(u'&') && QKeySequence::mnemonic(text) == key;
}

// The controls and tabs of a window that the access key names, each shown
// and enabled.
std::vector<AccessTarget> accessTargets(QWidget& window, const QKeySequence& key) {
    std::vector<AccessTarget> found;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window || !widget->isVisible() || !widget->isEnabled()) {
            continue;
        }
        if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int t = 0; t < bar->count(); ++t) {
                if (bar->isTabVisible(t) && bar->isTabEnabled(t) && marks(bar->tabText(t), key)) {
                    found.push_back({bar, t});
                }
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (marks(button->text(), key)) {
                found.push_back({button});
            }
        } else if (auto* caption = qobject_cast<QLabel*>(widget)) {
            if (caption->buddy() && marks(caption->text(), key)) {
                found.push_back({caption});
            }
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            if (marks(frame->title(), key)) {
                found.push_back({frame});
            }
        }
    }
    return found;
}

// The control of a frame that its access key gives the focus: its chosen
// option, or else its first control that Tab reaches.
QWidget* firstControlOf(QGroupBox& frame) {
    QWidget* first = nullptr;
    for (QWidget* w = frame.nextInFocusChain(); w != &frame; w = w->nextInFocusChain()) {
        if (!frame.isAncestorOf(w) || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus ||
            !w->isVisibleTo(&frame) || !w->isEnabled()) {
            continue;
        }
        if (auto* option = qobject_cast<QRadioButton*>(w); option && option->isChecked()) {
            return option;
        }
        first = first ? first : w;
    }
    return first;
}

// Does what the access key does to the control it names alone: a button is
// pressed, a caption gives its field the focus (a button is pressed), a
// frame gives its first control the focus, a tab is shown.
void actOn(const AccessTarget& target) {
    if (target.isTab()) {
        static_cast<QTabBar*>(target.control)->setCurrentIndex(target.tab);
    } else if (auto* button = qobject_cast<QAbstractButton*>(target.control)) {
        if (!button->isDown()) { // a press still showing is one click
            button->animateClick();
        }
    } else if (auto* caption = qobject_cast<QLabel*>(target.control)) {
        QWidget* field = caption->buddy();
        if (field->focusPolicy() != Qt::NoFocus) {
            field->setFocus(Qt::ShortcutFocusReason);
        }
        if (auto* pressed = qobject_cast<QAbstractButton*>(field)) {
            pressed->animateClick();
        }
    } else if (QWidget* first = firstControlOf(*static_cast<QGroupBox*>(target.control))) {
        first->setFocus(Qt::ShortcutFocusReason);
    }
}

// Watches the access keys that more than one control of a window takes (the
// toolkit hands such a key to the first of them, and a tab bar shows its tab
// where a button only takes the focus). Where the page shown holds one
// control with the letter and a tab carries it too, the key acts on that
// control; otherwise the toolkit's turn goes on.
class PageSeenFirstForAccessKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut || !watched->isWidgetType()) {
            return false;
        }
        const auto& shortcut = static_cast<const QShortcutEvent&>(*event);
        if (!shortcut.isAmbiguous()) {
            return false;
        }
        std::vector<AccessTarget> targets =
            accessTargets(*static_cast<QWidget*>(watched)->window(), shortcut.key());
        const auto onPage = std::stable_partition(targets.begin(), targets.end(),
                                                  [](const AccessTarget& t) { return !t.isTab(); });
        if (std::distance(targets.begin(), onPage) != 1 || onPage == targets.end()) {
            return false;
        }
        actOn(targets.front());
        return true;
    }
};

} // namespace

void keepCommandKeysOutOfControls() {
    watchOnce<CommandKeysOutOfControls>(kCommandKeysName);
}

void keepTheWheelOnThePage() {
    watchOnce<WheelOnThePage>(kWheelName);
}

void putThePageSeenFirstForAccessKeys() {
    watchOnce<PageSeenFirstForAccessKeys>(kAccessKeysName);
}

void keepReadOnlyFieldsUntyped() {
    watchOnce<ReadOnlyFieldsUntyped>(kReadOnlyName);
}

void takeDesktopHabits() {
    markEveryFocus();
    keepCommandKeysOutOfControls();
    keepTheWheelOnThePage();
    putThePageSeenFirstForAccessKeys();
    keepReadOnlyFieldsUntyped();
}

} // namespace kvr
