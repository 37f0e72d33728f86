#include "desktop_habits.h"

#include "focus_marking_style.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kvr {

namespace {

const char* const kCommandKeysName = "kvrCommandKeysOutOfFields";

// A control the user types text into.
bool takesText(const QObject* control) {
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->isEditable();
    }
    return qobject_cast<const QLineEdit*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

// Watches every key press of the application: one with Alt or Meta that
// carries a character (a letter, a digit, a sign, Enter, Backspace) reaches a
// text field only when an access key took it first, as a shortcut; any other
// is kept from the field, which would type it, and handed on to its window.
// The keys without a character (an arrow, Alt alone) reach the field as ever.
class CommandKeysOutOfFields final : public QObject {
public:
    explicit CommandKeysOutOfFields(QObject* application) : QObject(application) {
        setObjectName(QString::fromLatin1(kCommandKeysName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !takesText(watched)) {
            return false;
        }
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!(key.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) || key.text().isEmpty()) {
            return false;
        }
        event->ignore(); // not the field's: the window it stands in sees it next
        return true;
    }
};

} // namespace

void keepCommandKeysOutOfFields() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application && !application->findChild<QObject*>(QString::fromLatin1(kCommandKeysName),
                                                         Qt::FindDirectChildrenOnly)) {
        application->installEventFilter(new CommandKeysOutOfFields(application));
    }
}

void takeDesktopHabits() {
    markEveryFocus();
    keepCommandKeysOutOfFields();
}

} // namespace kvr
