#pragma once

#include <QString>

class QWidget;

namespace kvr {

// "TAB" moves the focus to the next control of the active window, after the
// current key has been handled; any other text (also "tab") does nothing.
// `from`, when given, is the control the key was typed in: while no window
// has the keyboard (a window that the key opened has just closed and the one
// below is not active again yet), the Tab moves on from the focus of that
// control's window, where the window puts the keyboard once it is active.
void pEnviaTecla(const QString& key, QWidget* from = nullptr);

} // namespace kvr
