#pragma once

namespace kvr {

// A key pressed with Alt or Meta that no access key or shortcut took acts on
// no control of any kind: no text field (a line edit, a masked field, a grid
// cell's editor, an editable list, a spin box, a text area) types it, no
// closed list or open list chooses by it, no check box, option or button is
// pressed by it, no item view, tab bar or scrolled page moves by it, and the
// window it stands in does nothing with it either: only the window's access
// keys and shortcuts act on such keys, and they keep acting whatever control
// has the focus. The menus are the window's commands and keep their keys;
// Alt+Down opens a closed list and closes an open one, as on every desktop,
// and Alt+Up closes an open list too, both choosing nothing. A key typed with
// AltGr, which carries neither Alt nor Meta, types as ever. Set on the
// application object once it exists; a second call changes nothing.
void keepCommandKeysOutOfControls();

// A turn of the mouse wheel scrolls what the user reads and chooses nothing:
// no list (closed or editable, the payment's, the places', a document
// type's), spin box, slider or tab bar changes by it, whether it holds the
// focus or not, and the turn gives the focus to none of them. The page or
// view under the pointer scrolls instead: a grid or a text area scrolls
// itself, and the page that holds it once it can scroll no further. An open
// list scrolls its own items by the wheel; only a click or a key chooses
// among them. Set on the application object once it exists; a second call
// changes nothing.
void keepTheWheelOnThePage();

// An access key acts first on the control of the page the user sees: where a
// button, a caption or a frame of the page shown and a tab of the window
// carry the same letter, the key acts on that control (on a list's page,
// Alt+I presses "&Importar" and leaves the "&Identificación" tab alone); the
// tab takes the letter on the pages where no such control stands. Where
// several controls of the page, or several tabs, carry it, each press goes
// on to the next, as the toolkit does. Set on the application object once it
// exists; a second call changes nothing.
void putThePageSeenFirstForAccessKeys();

// A field the user may only read (a text field, a masked field, a text area
// or a spin box locked for reading) takes no text, however the text comes:
// a letter composed from a dead key, or any text an input method hands over,
// changes it no more than a key does. Set on the application object once it
// exists; a second call changes nothing.
void keepReadOnlyFieldsUntyped();

// The habits every window of the programs shares, set once on the
// application object: the focus drawn on every control that has it
// (markEveryFocus), the keys with Alt or Meta kept out of every control
// (keepCommandKeysOutOfControls), the wheel kept to scrolling
// (keepTheWheelOnThePage), the access keys of the page seen first
// (putThePageSeenFirstForAccessKeys) and the fields only read kept from any
// text (keepReadOnlyFieldsUntyped).
void takeDesktopHabits();

} // namespace kvr
