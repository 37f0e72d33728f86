#pragma once

#include <QString>
#include <memory>

namespace kvr::test {

// A real top-level X window for the host checks, on its own connection. With
// a class it also takes the request to close (WM_DELETE_WINDOW).
class XTestWindow {
public:
    enum class State { Shown, Hidden, Minimised, ChildOfAnother };
    XTestWindow(const QString& title, State state, const QString& className = QString());
    ~XTestWindow();

    // True when a request to close the window has arrived since the last call.
    bool askedToClose();
    XTestWindow(const XTestWindow&) = delete;
    XTestWindow& operator=(const XTestWindow&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_; // keeps the X headers out of this file
};

// The share (percent) of the screen area of the top-level window titled
// `title` that its most frequent colour covers (its pixels sampled on a grid
// of 4); -1 when there is no such window. A window its program has not drawn
// shows one colour over nearly all of it.
int dominantColourShare(const QString& title);

} // namespace kvr::test
