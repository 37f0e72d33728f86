#pragma once

#include "frm_qzn_part.h"

namespace kvr {

class FormRegistry;
class cUtilitarios;

// What the window does after a key press in a box: the key that then reaches
// the box's text (0: none), whether the box takes the focus again first (a
// form opened from it has closed) and how many times the focus then moves on
// to the next control ("TAB" sent once the key has been handled).
struct BoxKey {
    int key = 0;
    bool refocus = false;
    int tabs = 0;
};

// Typing in the number boxes of the return form: the text a box shows while
// it holds the focus (its edit format, without separators) and after it has
// left it (its display format), the keys each box takes, Enter moving on, the
// assistant or detail list a box opens with Enter, a digit or Backspace, and
// the changed mark of the return. Every text it writes goes through the box
// store, so the boxes that depend on it are recalculated at once.
class FrmQZNBoxEntry : public FrmQZNPart {
public:
    // The forms a box opens are looked up in `forms`; `util` is the helper
    // object their opening and the percentage box use.
    FrmQZNBoxEntry(FrmQZNModel& form, const FormRegistry& forms, const cUtilitarios& util);

    // The box takes the focus: its maximum length and edit format. A read-only
    // box keeps its text; a disabled one (reached only when a command asks for
    // its edit format) shows its amount without separators.
    void TxtValor_GotFocus(int box);
    // The box leaves the focus: its maximum length and display format, the
    // blanks at both ends removed. A read-only box keeps its text.
    void TxtValor_LostFocus(int box);

    // A key with a character code (13 Enter, 8 Backspace, 1-26 Ctrl+letter, a
    // typed character's Windows-1252 code) pressed in the box.
    BoxKey TxtValor_KeyPress(int box, int key);
    // After the kept key reached the box's text: the refund choice of box 137
    // remembers the choice the box now shows.
    void keyApplied(int box);

    // The key a box keeps of a typed key (0: refused), as its key rule says.
    int keyFilter(int box, int key) const;

private:
    // Opens the box's form and writes the total it hands back into the box;
    // false when the program has no such form yet (the box keeps its text).
    bool openAssistant(int box);
    // The chosen document type of the legal representative (box 226): the
    // length of its number and whether the number is digits only.
    int documentLength() const;
    bool documentDigitsOnly() const;

    const FormRegistry& forms_;
    const cUtilitarios& util_;
};

} // namespace kvr
