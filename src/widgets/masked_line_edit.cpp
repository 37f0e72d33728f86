#include "masked_line_edit.h"

#include "filtered_line_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace kvr {

namespace {

constexpr QChar kPrompt = u'_';

// The input mask of an empty text: a required digit for each prompt, the
// other characters fixed, "_" shown for a digit not typed.
QString inputMaskOf(const QString& emptyText) {
    QString mask = emptyText;
    mask.replace(kPrompt, u'9');
    return mask + u';' + kPrompt;
}

bool hasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

MaskedLineEdit::MaskedLineEdit(const QString& emptyText, QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setInputMask(inputMaskOf(emptyText));
}

void MaskedLineEdit::setMaskedText(const QString& text) {
    if (text == maskedText()) {
        return;
    }
    // QLineEdit::setText leaves the cursor after the last prompt, where no
    // digit can be typed; clear() and the move below put it back in reach.
    if (hasDigit(text)) {
        setText(text);
    } else {
        clear();
    }
    setCursorPosition(0);
    keepCursorAtFirstPrompt();
}

void MaskedLineEdit::keepCursorAtFirstPrompt() {
    const auto firstPrompt = static_cast<int>(maskedText().indexOf(kPrompt));
    if (!hasSelectedText() && firstPrompt >= 0 && cursorPosition() > firstPrompt) {
        setCursorPosition(firstPrompt);
    }
}

void MaskedLineEdit::keyPressEvent(QKeyEvent* event) {
    if (!enterMovesOn_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    if (!tookFieldKey(*event, pasteBlocked_)) {
        QLineEdit::keyPressEvent(event);
    }
}

void MaskedLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    keepCursorAtFirstPrompt();
}

void MaskedLineEdit::setPasteBlocked(bool blocked) {
    pasteBlocked_ = blocked;
    setContextMenuPolicy(blocked ? Qt::NoContextMenu : Qt::DefaultContextMenu);
}

void MaskedLineEdit::mousePressEvent(QMouseEvent* event) {
    if (pasteBlocked_ && event->button() == Qt::MiddleButton) {
        event->accept(); // no paste of the selection
        return;
    }
    QLineEdit::mousePressEvent(event);
    keepCursorAtFirstPrompt();
}

// The line edit pastes the X selection when the middle button comes up.
void MaskedLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (pasteBlocked_ && event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

} // namespace kvr
