/*
 * Finds the letters a window marks as access keys with "&", the controls it shows that can take
 * the focus, and a string for what each control shows and holds. From the window's access keys,
 * commandKeysFor builds the Alt and Meta keys that none of them takes. faultsOfCommandKeys presses
 * each key on the focused control and compares controlState before and after. It also watches the
 * button's pressed signal, popups, the focus, and the modal windows that an OpenedWindowGuard
 * closes and names. Its timer, firing in any event loop including a modal window's own, lets a key
 * that opens a window return.
 */
#include "command_keys.h"

#include "window_focus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace kvr::test {

namespace {

// The key of a lower-case letter or a digit; Qt::Key_unknown for any other
// character.
Qt::Key keyOf(QChar c) {
    if (c >= u'a' && c <= u'z') {
        // Key_A to Key_Z run in order, so 'c' gives Key_A + 2, Key_C.
        return static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - u'a'));
    }
    if (c >= u'0' && c <= u'9') {
        // '5' gives Key_0 + 5, Key_5.
        return static_cast<Qt::Key>(Qt::Key_0 + (c.unicode() - u'0'));
    }
    // Upper-case letters also land here, and choosingCharacters drops any character whose key is
    // unknown.
    return Qt::Key_unknown;
}

CommandKey alt(QChar c) {
    // The name keeps the character as given: alt(u'q') is Key_Q with Alt, named "Alt+q".
    return {keyOf(c), Qt::AltModifier, QStringLiteral("Alt+") + c};
}

CommandKey meta(QChar c) {
    return {keyOf(c), Qt::MetaModifier, QStringLiteral("Meta+") + c};
}

// The first character of a list item, in lower case, as typing it would
// choose the item.
QChar leadingOf(const QString& item) {
    const QString text = item.trimmed();
    // A blank item gives a null QChar, whose key is unknown, so it never counts as usable.
    return text.isEmpty() ? QChar() : text.at(0).toLower();
}

// The characters that would choose another item of a list if typed there,
// which no access key takes: first the leading character of the item chosen
// (typed again, it goes on to the next item that starts with it), or while
// that is none, the leading character of the first item that has one; then
// the leading character of another item. A list takes the characters typed
// in a short while as one search, so only the first one of them is sure to
// choose alone.
QList<QChar> choosingCharacters(const QComboBox& list, const QString& taken) {
    const auto usable = [&](QChar c) { return keyOf(c) != Qt::Key_unknown && !taken.contains(c); };
    QList<QChar> found;
    // With items "Lima", "Loreto" and "Cusco", "Lima" chosen and nothing taken, 'l' comes first,
    // the loop skips 'l' again and adds 'c', giving [l, c].
    if (const QChar chosen = leadingOf(list.currentText()); usable(chosen)) {
        found << chosen;
    }
    // Stops at two characters; commandKeysFor uses no more.
    for (int i = 0; i < list.count() && found.size() < 2; ++i) {
        const QChar c = leadingOf(list.itemText(i));
        if (usable(c) && !found.contains(c)) {
            found << c;
        }
    }
    return found;
}

} // namespace

QString accessKeys(QWidget& window) {
    QStringList texts;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        texts << frame->title();
    }
    for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
        for (int t = 0; t < bar->count(); ++t) {
            texts << bar->tabText(t);
        }
    }
    QString keys;
    // Each "&" followed by a character other than "&" yields that character, so "&Grabar" gives
    // "g".
    static const QRegularExpression marked(QStringLiteral("&([^&])"));
    for (const QString& text : texts) {
        for (const QRegularExpressionMatch& m : marked.globalMatch(text)) {
            // A letter marked twice appears twice; callers only ask whether a letter is contained.
            keys += m.captured(1).toLower();
        }
    }
    return keys;
}

bool isControl(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QTabBar*>(&widget);
}

QList<QWidget*> shownControls(QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Widgets of other top-level windows are left out, and so are widgets with a focus proxy,
        // since giving them the focus would land it on another widget.
        if (isControl(*w) && w->window() == &window && w->isVisible() && w->isEnabled() &&
            w->focusPolicy() != Qt::NoFocus && !w->focusProxy()) {
            controls << w;
        }
    }
    return controls;
}

QString controlState(const QWidget& control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->displayText();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control)) {
        return spin->text();
    }
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(&control)) {
        return area->toPlainText();
    }
    if (const auto* area = qobject_cast<const QTextEdit*>(&control)) {
        return area->toPlainText();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(&control)) {
        // For example "2 Lima (open)"; an empty list gives index -1.
        return QString::number(list->currentIndex()) + u' ' + list->currentText() +
               (list->view()->isVisible() ? QStringLiteral(" (open)") : QString());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        // For example "checked, down", or "not checked" for a button that is up.
        return QString::fromLatin1(button->isChecked() ? "checked" : "not checked") +
               QString::fromLatin1(button->isDown() ? ", down" : "");
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&control)) {
        QStringList highlighted;
        if (view->selectionModel()) {
            for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
                highlighted << QString::number(index.row());
            }
        }
        // Current cell at row 3, column 0, with rows 1 and 3 fully selected, gives "3,0/1,3".
        return QStringLiteral("%1,%2/%3")
            .arg(view->currentIndex().row())
            .arg(view->currentIndex().column())
            .arg(highlighted.join(u','));
    }
    if (const auto* bar = qobject_cast<const QTabBar*>(&control)) {
        return QString::number(bar->currentIndex());
    }
    // Any other widget gives an empty string, so no change of it is ever reported.
    return {};
}

std::vector<CommandKey> commandKeysFor(QWidget& control) {
    // Access keys are collected over the whole window, not just the control, since any of them
    // would take the key first.
    const QString taken = accessKeys(*control.window());
    std::vector<CommandKey> keys;
    const auto* list = qobject_cast<const QComboBox*>(&control);
    if (list) {
        const QList<QChar> choosing = choosingCharacters(*list, taken);
        if (!choosing.isEmpty()) {
            // The same character twice is still one that goes on to the next item.
            keys.push_back(alt(choosing.first()));
            keys.push_back(meta(choosing.first()));
        }
        // The second character is pressed with Alt only.
        if (choosing.size() > 1) {
            keys.push_back(alt(choosing.at(1)));
        }
    }
    QList<QChar> free;
    // Letters in this order of preference: with "q", "z" and "s" taken, free is [x, j, k, w, y,
    // v], giving Alt+x, Alt+j and Meta+x.
    for (const QChar letter : QStringLiteral("qzxjkwyv")) {
        if (!taken.contains(letter)) {
            free << letter;
        }
    }
    // When too few of the eight letters are free, 'q' and 'z' are used as they are.
    keys.push_back(alt(free.value(0, u'q')));
    keys.push_back(alt(free.value(1, u'z')));
    keys.push_back(meta(free.value(0, u'q')));
    if (!taken.contains(u'5')) {
        keys.push_back(alt(u'5'));
    }
    keys.push_back({Qt::Key_Space, Qt::AltModifier, QStringLiteral("Alt+Space")});
    keys.push_back({Qt::Key_Return, Qt::AltModifier, QStringLiteral("Alt+Enter")});
    keys.push_back({Qt::Key_Up, Qt::AltModifier, QStringLiteral("Alt+Up")});
    keys.push_back({Qt::Key_Right, Qt::AltModifier, QStringLiteral("Alt+Right")});
    keys.push_back({Qt::Key_End, Qt::AltModifier, QStringLiteral("Alt+End")});
    // Left out on a combo box, where it would open the popup that the checks report.
    if (!list) {
        keys.push_back({Qt::Key_Down, Qt::AltModifier, QStringLiteral("Alt+Down")});
    }
    return keys;
}

QStringList faultsOfCommandKeys(QWidget& focused, const QString& name) {
    QStringList faults;
    // Becomes null if a key deletes the control, which the check after each key reads.
    const QPointer<QWidget> control(&focused);
    const auto* button = qobject_cast<QAbstractButton*>(&focused);
    // Only buttons get a spy; it catches a press even when the click never completes and the
    // checked state stays the same.
    const std::unique_ptr<QSignalSpy> pressed =
        button ? std::make_unique<QSignalSpy>(button, &QAbstractButton::pressed) : nullptr;
    for (const CommandKey& key : commandKeysFor(focused)) {
        // Taken anew before each key, so each reported change belongs to one key.
        const QString before = controlState(*control);
        const QString pressedKey = name + u' ' + key.name;
        // Made for each key, so closed() lists only windows this key opened; it lives through the
        // click and the settling.
        const OpenedWindowGuard opened;
        QTest::keyClick(control, key.key, key.modifiers);
        settleEvents();
        if (!control) {
            faults << pressedKey + QStringLiteral(": the control was closed");
            // With the control gone there is nothing left to press on.
            break;
        }
        if (controlState(*control) != before) {
            faults << pressedKey + QStringLiteral(": \"") + before +
                          QStringLiteral("\" became \"") + controlState(*control) + u'"';
        }
        if (pressed && !pressed->isEmpty()) {
            faults << pressedKey + QStringLiteral(": it was pressed");
            // Cleared so the next key's check sees only its own press.
            pressed->clear();
        }
        if (!opened.closed().isEmpty()) {
            faults << pressedKey + QStringLiteral(": a window opened: ") +
                          opened.closed().join(QStringLiteral(", "));
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            faults << pressedKey + QStringLiteral(": a list opened");
            // Closed so the next key starts with no popup over the control.
            popup->close();
        }
        if (QApplication::focusWidget() != control) {
            faults << pressedKey + QStringLiteral(": the focus left it");
            // The remaining keys would reach another widget, so the loop stops.
            break;
        }
    }
    return faults;
}

// The modal window active now is remembered, so the window the test runs under is never closed.
OpenedWindowGuard::OpenedWindowGuard() : before_(QApplication::activeModalWidget()) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* shown = QApplication::activeModalWidget();
        // Nothing modal, or still the same window, means no window opened.
        if (!shown || shown == before_) {
            return;
        }
        closed_ << QString::fromLatin1(shown->metaObject()->className()) + u' ' +
                       shown->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(shown)) {
            // done(Rejected) ends the dialog's exec with Rejected, so the code waiting on it goes
            // on; other modal widgets are just closed.
            dialog->done(QDialog::Rejected);
        } else {
            shown->close();
        }
    });
    timer_.start();
}

} // namespace kvr::test
