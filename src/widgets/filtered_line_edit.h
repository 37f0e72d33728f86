#pragma once

#include <QLineEdit>
#include <functional>

class QKeyEvent;

namespace kvr {

// The character code a key press carries, as the forms' key handlers take it:
// 13 Enter (also on the keypad), 8 Backspace, 27 Escape, 1 to 26 Ctrl with a
// letter (22 is Ctrl+V), a typed character as its Windows-1252 code; 0 for a
// key that carries none (arrows, Delete, Home, Tab, function keys, Alt
// combinations).
int keyCodeOf(const QKeyEvent& event);

// The keys every entry field takes alike: Enter moves the focus to the next
// field, and a paste key does nothing while pasting is blocked. True (the key
// accepted) when it was one of them.
bool tookFieldKey(QKeyEvent& event, bool pasteBlocked);

// The entry field of the forms: each typed character goes through the
// field's key function (Windows-1252 code in, the code to keep or 0 out),
// also one the input method composes (a dead key and a letter: ñ, á), which
// is typed as if its own key had been pressed; Enter is consumed and moves the
// focus to the next field; the maximum length limits typing only. No text
// being composed is shown; no drops or middle-click paste.
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FilteredLineEdit(QWidget* parent = nullptr);

    std::function<int(int key)> keyFilter;

    // The field's whole key handling, for a field whose keys do more than
    // filter: every key that carries a code (see keyCodeOf) goes to it, in a
    // read-only field too, and it returns the code to apply (0 drops the
    // key). Enter and Escape never reach the text: Enter does nothing by
    // itself, Escape goes on to the window once told, whatever the function
    // returns; Backspace deletes, a character is typed within the maximum
    // length, another kept control key (Ctrl+C) does what the field does with
    // it. Keys without a code, and select all (Ctrl+A), reach the field
    // unfiltered. While it is set keyFilter is not used; afterKeyPress then
    // runs with the code once the kept key has reached the text (or was left
    // out of it).
    std::function<int(int key)> keyPress;
    std::function<void(int key)> afterKeyPress;

    // Blocks pasting (Ctrl+V, Shift+Insert, the context menu) without touching the clipboard.
    void setPasteBlocked(bool blocked) { pasteBlocked_ = blocked; }

    // Escape is always the window's (it leaves a dialog as its leave button
    // does). Set, the field hands it on untold to keyFilter or keyPress;
    // otherwise keyPress is told it first.
    void setEscapeToWindow(bool toWindow) { escapeToWindow_ = toWindow; }

    // Handles one typed character as a key press would (for tests and callers).
    void typeCharacter(QChar c);

    // The limit of typing (0: none). It stands apart from QLineEdit's own
    // maximum length, which would also cut a text the program sets.
    void setMaxLength(int length) { maxLength_ = length; }
    int maxLength() const { return maxLength_; }

    // The width at which the field shows the text whole: the text in the
    // field's font, the cursor beside it, the margins around it, half a digit
    // clear of the frame on each side and the style's frame.
    int widthShowing(const QString& text) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The key press through keyPress.
    void handleKeyPress(QKeyEvent* event);
    // Applies the code keyPress kept: Backspace deletes, a character is
    // typed. False for any other code (none, or a control key).
    bool applyKept(int kept);
    // The text holds the maximum length and no selection a character would replace.
    bool full() const;
    // A character typed within the maximum length.
    void insertTyped(QChar c);
    // A character typed through keyFilter, within the maximum length.
    void typeFiltered(QChar c);

    bool pasteBlocked_ = false;
    bool escapeToWindow_ = false;
    int maxLength_ = 0;
};

} // namespace kvr
