#pragma once

#include <QList>

class QAbstractButton;

namespace kvr {

// Makes the option buttons of one group (a question's Si and No, a choice of
// category) one Tab stop, as an option group is on the desktop: Tab and
// Shift+Tab enter the group at its chosen option (while none is chosen, at
// its first one in the window's focus order) and leave it for the control
// before or after the group in that order; the arrow keys move within the
// group, in the order the options show, wrapping round, and choose the option
// they reach (a click). The focus thus stays on the chosen option, and a
// space typed there chooses nothing else. The buttons are given in the order
// they show; the helper lives as long as the first of them.
void makeOneTabStop(const QList<QAbstractButton*>& options);

} // namespace kvr
