#pragma once

class QScrollArea;

namespace kvr {

// A scroll area that holds the fields of a page: it is no Tab stop of its
// own (it would show no focus), and a control of it that a key or the program
// gives the focus (Tab, Shift+Tab, Enter, an access key, an arrow in an
// option group, a rule) comes whole into sight. A click scrolls nothing: the
// control pressed stays under the pointer until the release, which then
// meets it. Nor does the focus coming back to the control it left, when the
// window is active again or a list closes over it. What is typed is seen: a
// field that takes typing (a text field, a masked date, an editable list, a
// text area) and is not whole in sight comes whole into sight as the user
// types into it (a character, Backspace, Delete, a paste, a letter composed
// from a dead key, which the input method hands over without a key press),
// wherever the focus came from.
void holdFieldsInSight(QScrollArea& area);

} // namespace kvr
