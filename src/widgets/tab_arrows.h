#pragma once

class QTabBar;

namespace kvr {

// Keeps every shown tab of a bar reachable with the mouse: the bar's right
// scroll arrow stays enabled while a shown tab still lies beyond the bar's
// right end. (The toolkit measures the tabs to the bar's last tab, hidden or
// not, and so leaves the arrow disabled when the last tab is hidden.)
void keepEveryTabReachable(QTabBar& bar);

} // namespace kvr
