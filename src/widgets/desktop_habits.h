#pragma once

namespace kvr {

// A key pressed with Alt or Meta that no access key or shortcut took acts on
// no control of any kind: no text field (a line edit, a masked field, a grid
// cell's editor, an editable list, a spin box, a text area) types it, no
// closed list or open list chooses by it, no check box, option or button is
// pressed by it, no item view, tab bar or scrolled page moves by it, and the
// window it stands in does nothing with it either: only the window's access
// keys and shortcuts act on such keys, and they keep acting whatever control
// has the focus. The menus are the window's commands and keep their keys, and
// Alt+Down opens a closed list and closes an open one, as on every desktop,
// choosing nothing. A key typed with AltGr, which carries neither Alt nor
// Meta, types as ever. Set on the application object once it exists; a second
// call changes nothing.
void keepCommandKeysOutOfControls();

// The habits every window of the programs shares, set once on the
// application object: the focus drawn on every control that has it
// (markEveryFocus) and the keys with Alt or Meta kept out of every control
// (keepCommandKeysOutOfControls).
void takeDesktopHabits();

} // namespace kvr
