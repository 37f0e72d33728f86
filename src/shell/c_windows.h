#pragma once

#include <QString>

namespace kvr {

// The desktop's top-level windows (the window manager's client list, then
// the root window's children, walked in that order), found by their titles
// and classes. Titles come from _NET_WM_NAME, else WM_NAME; the class is the
// class part of WM_CLASS; both are compared as they stand (case and blanks
// count). Without an X display nothing is found and nothing is done.
class cWindows {
public:
    // Asks the first top-level window titled `Titulo` of class `ClassName` to
    // close, as its close box does (WM_DELETE_WINDOW, when the window takes
    // it; its program may keep it open). Nothing for the title "Progman".
    void CloseApp(const QString& Titulo, const QString& ClassName) const;
    // True when a visible top-level window has exactly the title `sApp`.
    // Visible means mapped, or minimised (iconic): a hidden window never counts.
    bool CorreApp(const QString& sApp) const;
    // The class of the first top-level window titled `Title`, shown or not;
    // "" when there is none.
    QString ClassName(const QString& Title) const;
};

} // namespace kvr
