#pragma once

#include <QList>

class QAbstractButton;

namespace kvr {

// Makes the option buttons of one group (a question's Si and No, a choice of
// category) one Tab stop, as an option group is on the desktop: the focus
// enters the group at its chosen option (while none is chosen, at its first
// one in the window's focus order) however it comes, by Tab, Shift+Tab, a
// tab control showing the group's page, the rules or the window becoming
// active (a click stays on the option clicked, which it chooses); Tab and
// Shift+Tab leave the group for the control before or after it in that
// order; the arrow keys move within the group, in the order the options show,
// wrapping round, and choose the option they reach (a click). A space
// chooses the option the focus stands on (a press of the pointer moved away
// before its release leaves it on an option not chosen); since every arrival
// by a key lands on the chosen option, it changes no answer the user did not
// aim at. The buttons are given in the order they show; the helper lives as
// long as the first of them.
void makeOneTabStop(const QList<QAbstractButton*>& options);

} // namespace kvr
