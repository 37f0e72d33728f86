#pragma once

namespace kvr {

// A key pressed with Alt or Meta that no access key took never reaches a
// text field (a line edit, a masked field, a grid cell's editor, an editable
// list, a spin box, a text area), whether or not the field has a key handler:
// it types nothing there and goes on to the field's window as a key no
// control took, so that only the window's shortcuts act on such keys. Set on
// the application object once it exists; a second call changes nothing.
void keepCommandKeysOutOfFields();

// The habits every window of the programs shares, set once on the
// application object: the focus drawn on every control that has it
// (markEveryFocus) and the keys with Alt or Meta kept out of the text fields
// (keepCommandKeysOutOfFields).
void takeDesktopHabits();

} // namespace kvr
