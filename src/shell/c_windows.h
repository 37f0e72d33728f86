#pragma once

#include <QString>

namespace kvr {

// Looks through the desktop's top-level windows (the window manager's client
// list and the root window's children) for a visible one whose title is
// exactly a given text. Visible means mapped, or minimised (iconic): a hidden
// window never counts. Titles come from _NET_WM_NAME, else WM_NAME, and are
// compared as they stand (case and blanks count). Without an X display
// nothing is found.
class cWindows {
public:
    bool CorreApp(const QString& sApp) const;
};

} // namespace kvr
