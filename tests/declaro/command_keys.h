#pragma once

// The keys with Alt or Meta that a person may press on a control of
// declaro's windows where no access key takes them, what every kind of
// control shows and holds, and a guard that closes and names a window such a
// key opened. For the window tests (QtWidgets and QtTest).
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace kvr::test {

struct CommandKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString name;
};

// The access keys of a window: the letters marked with "&" in the texts of its
// buttons, captions, frames and tabs, in lower case.
QString accessKeys(QWidget& window);

// Whether a widget is a control a person works with keys: a text field, a
// spin box, a text area, a list, a button (a check box, an option), an item
// view or a tab bar.
bool isControl(const QWidget& widget);

// The controls a window shows now that can take the focus.
QList<QWidget*> shownControls(QWidget& window);

// What a control shows and holds: a field's text, a list's item chosen and
// whether it is open, whether a button is checked, a view's current and
// highlighted rows, a tab bar's tab.
QString controlState(const QWidget& control);

// The keys with Alt or Meta that no access key of the control's window takes
// and that would act on the control if they reached it: on a list first, Alt
// and Meta with the characters that would choose another item (the chosen
// item's leading character goes on to the next item starting with it); Alt
// and Meta with letters free in the window, Alt with a digit, and Alt with
// Space, Enter and the arrows (but Alt+Down on a list, which opens it).
std::vector<CommandKey> commandKeysFor(QWidget& control);

// Presses every key of commandKeysFor on a control that has the focus, and
// lets what each queues run: the faults seen, one line each, named after
// `name` and the key (what the control shows or holds changed, it was
// pressed, a window or a list opened, the focus left it).
QStringList faultsOfCommandKeys(QWidget& control, const QString& name);

// While it lives, closes every modal window shown over the one active when
// it was made, and names each one it closed: a key that opens a window
// returns then instead of waiting for the window's answer.
class OpenedWindowGuard {
public:
    OpenedWindowGuard();
    const QStringList& closed() const { return closed_; }

private:
    QWidget* before_;
    QTimer timer_;
    QStringList closed_;
};

} // namespace kvr::test
