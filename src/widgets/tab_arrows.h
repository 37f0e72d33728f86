#pragma once

class QTabBar;

namespace kvr {

// Sets up the scroll arrows of a tab bar too narrow for its tabs:
// - they keep every shown tab reachable with the mouse: the right arrow
//   stays enabled while a shown tab still lies beyond the bar's right end
//   (the toolkit measures the tabs to the bar's last tab, hidden or not, and
//   so leaves the arrow disabled when the last tab is hidden);
// - they are no Tab stop: the keyboard turns the tabs with the bar's own
//   keys (the arrows on the bar, Ctrl+Tab), so Tab and Shift+Tab pass them by.
void setUpTabArrows(QTabBar& bar);

} // namespace kvr
