#include "filtered_line_edit.h"

#include "cp1252.h"
#include "send_key.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace kvr {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kEscape = 27;
constexpr int kCtrlV = 22;

Qt::KeyboardModifiers commandModifiers(const QKeyEvent& event) {
    return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// A printable character typed without Ctrl: Ctrl and Ctrl+Shift keys are
// commands (paste, copy, select all...) even when the event carries a letter
// as its text, as QLineEdit decides too.
bool isTypedCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return text.size() == 1 && text.at(0).isPrint() && modifiers != Qt::ControlModifier &&
           modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

// A paste by keyboard: Ctrl+V (the platform's paste keys) or Shift+Insert.
bool isPasteKey(const QKeyEvent& event) {
    return event.matches(QKeySequence::Paste) ||
           (event.key() == Qt::Key_Insert && event.modifiers() & Qt::ShiftModifier);
}

} // namespace

int keyCodeOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Escape:
        return kEscape;
    default:
        break;
    }
    const Qt::KeyboardModifiers command = commandModifiers(event);
    if (command == Qt::ControlModifier) {
        return event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z ? event.key() - Qt::Key_A + 1
                                                                    : 0;
    }
    if (command != Qt::NoModifier) {
        return 0; // Alt and Meta combinations are the window's commands
    }
    const QString text = event.text();
    if (text.size() != 1 || !text.at(0).isPrint()) {
        return 0;
    }
    return cp1252::encodeChar(text.at(0));
}

bool tookFieldKey(QKeyEvent& event, bool pasteBlocked) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        pEnviaTecla(QStringLiteral("TAB"));
    } else if (!pasteBlocked || !isPasteKey(event)) {
        return false;
    }
    event.accept();
    return true;
}

FilteredLineEdit::FilteredLineEdit(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
}

int FilteredLineEdit::widthShowing(const QString& text) const {
    // The room a line edit keeps between its text and its frame, on each side.
    constexpr int kTextSideMargin = 2;
    // And half a digit more on each side, so that a figure at its widest
    // stands clear of the frame rather than touching it.
    const int clear = fontMetrics().horizontalAdvance(u'0') / 2;
    const QMargins margins = textMargins();
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text))) +
                      1 + 2 * (kTextSideMargin + clear) + margins.left() + margins.right();
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(width, fontMetrics().height()), this)
        .width();
}

void FilteredLineEdit::typeCharacter(QChar c) {
    const int code = cp1252::encodeChar(c);
    const int kept = keyFilter ? keyFilter(code) : code;
    if (kept != 0) {
        insert(QString(cp1252::decodeChar(static_cast<unsigned char>(kept))));
    }
}

bool FilteredLineEdit::full() const {
    return maxLength_ > 0 && text().size() >= maxLength_ && !hasSelectedText();
}

void FilteredLineEdit::insertTyped(QChar c) {
    if (isReadOnly() || full()) {
        return;
    }
    insert(QString(c));
}

void FilteredLineEdit::typeFiltered(QChar c) {
    if (!isReadOnly() && !full()) {
        typeCharacter(c);
    }
}

bool FilteredLineEdit::applyKept(int kept) {
    if (kept == kBackspace) {
        if (!isReadOnly()) {
            backspace();
        }
        return true;
    }
    if (kept >= 32) {
        insertTyped(cp1252::decodeChar(static_cast<unsigned char>(kept)));
        return true;
    }
    return false;
}

void FilteredLineEdit::handleKeyPress(QKeyEvent* event) {
    // Select all (Ctrl+A) is the field's own, as in any field: the handler,
    // which keeps only the keys its data takes, is not asked.
    const int code = event->matches(QKeySequence::SelectAll) ? 0 : keyCodeOf(*event);
    if (code == 0) {
        if (pasteBlocked_ && isPasteKey(*event)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const int kept = keyPress(code);
    if (!applyKept(kept) && kept != 0 && kept != kEnter && kept != kEscape &&
        !(pasteBlocked_ && kept == kCtrlV)) {
        QLineEdit::keyPressEvent(event); // a command key the handler let through
    }
    if (afterKeyPress) {
        afterKeyPress(code);
    }
    if (code == kEscape) {
        // Told to the handler, Escape is still its window's (the window
        // leaves as its leave button does): on to it.
        event->ignore();
    }
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event) {
    if (escapeToWindow_ && event->key() == Qt::Key_Escape) {
        event->ignore(); // on to the window
        return;
    }
    if (keyPress) {
        handleKeyPress(event);
        return;
    }
    if (tookFieldKey(*event, pasteBlocked_)) {
        return;
    }
    if (!isReadOnly() && isTypedCharacter(*event)) {
        typeFiltered(event->text().at(0));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && keyFilter && keyFilter(8) == 0) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A keyboard whose accents are dead keys hands over the composed letter
// through the input method, not as a key press: each letter committed takes
// the path of a typed key, so that the field's rules see it (a name
// capitalises it, a number drops it). A text still being composed is not shown.
void FilteredLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    for (const QChar c : event->commitString()) {
        if (!c.isPrint()) {
            continue;
        }
        if (!keyPress) {
            typeFiltered(c);
            continue;
        }
        const int code = cp1252::encodeChar(c);
        applyKept(keyPress(code));
        if (afterKeyPress) {
            afterKeyPress(code);
        }
    }
}

void FilteredLineEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

// The line edit pastes the X selection when the middle button comes up.
void FilteredLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FilteredLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (pasteBlocked_) {
        event->accept();
        return;
    }
    QLineEdit::contextMenuEvent(event);
}

} // namespace kvr
