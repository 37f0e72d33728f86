#pragma once

namespace kvr {

// The focus comes back to the window the user was in: when a window the user
// is in closes (a dialog, a message, a list's entry, a chooser, the return
// form), the window it closes back onto is made the active window again, the
// topmost window still open that stops the others (a modal one), else the
// window it was opened from. The desktop would otherwise hand the keyboard to
// the window used last, another program's window if the user went there
// while the closing window was open. The window made active gives the focus
// back to the control that had it, or to the one its code chose meanwhile (a
// list's grid on its row). A window that closes while the user is in another
// program's window leaves the focus there. Set on the application object once
// it exists; a second call changes nothing.
void returnFocusOnClose();

} // namespace kvr
