#pragma once

#include <QLineEdit>

namespace kvr {

// The masked field of the forms: a date "__/__/____" or a year "____", typed
// digit by digit over its "_" prompts while the slashes stay where they are.
// Its text as the rules read it keeps the prompts ("__/__/____" when empty,
// "15/__/2006" half typed); the prompts are never typed data. Typing always
// goes on at the first prompt left, whether the field took the focus by
// keyboard, mouse or program, or its text was just set. Enter moves the focus
// to the next field, unless the field is told that Enter does nothing in it;
// a guarded field takes no paste.
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    // `emptyText` is the field's empty text: each "_" is a digit's place,
    // every other character stays fixed.
    explicit MaskedLineEdit(const QString& emptyText, QWidget* parent = nullptr);

    // The text with its prompts, as shown.
    QString maskedText() const { return displayText(); }
    // Shows a text with prompts (or the digits and fixed characters alone);
    // a text without a digit empties the field.
    void setMaskedText(const QString& text);

    // Blocks pasting (Ctrl+V, Shift+Insert, the context menu, the middle
    // button) without touching the clipboard.
    void setPasteBlocked(bool blocked);

    // Enter moves the focus to the next field (the default), or does nothing.
    void setEnterMovesOn(bool movesOn) { enterMovesOn_ = movesOn; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Puts the cursor on the first prompt left when it stands after it.
    void keepCursorAtFirstPrompt();

    bool pasteBlocked_ = false;
    bool enterMovesOn_ = true;
};

} // namespace kvr
