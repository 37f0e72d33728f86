#pragma once

#include <QString>
#include <memory>

namespace kvr::test {

// A real top-level X window for the host checks, on its own connection.
class XTestWindow {
public:
    enum class State { Shown, Hidden, Minimised, ChildOfAnother };
    XTestWindow(const QString& title, State state);
    ~XTestWindow();
    XTestWindow(const XTestWindow&) = delete;
    XTestWindow& operator=(const XTestWindow&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_; // keeps the X headers out of this file
};

} // namespace kvr::test
