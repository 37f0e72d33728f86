#include "x_windows.h"

#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <stdexcept>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kvr::test {

struct XTestWindow::Impl {
    Display* display = nullptr;
    Window window = 0;
    Window parent = 0;
};

namespace {

Window createWindow(Display* d, Window parent, const QString& title) {
    const int screen = DefaultScreen(d);
    const Window w = XCreateSimpleWindow(d, parent, 10, 10, 200, 100, 1, BlackPixel(d, screen),
                                         WhitePixel(d, screen));
    const QByteArray latin1 = title.toLatin1();
    XStoreName(d, w, latin1.constData());
    const QByteArray utf8 = title.toUtf8();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False),
                    XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.constData()),
                    static_cast<int>(utf8.size()));
    return w;
}

long wmState(Display* d, Window w) {
    const Atom atom = XInternAtom(d, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long state = -1;
    if (XGetWindowProperty(d, w, atom, 0, 2, False, atom, &type, &format, &count, &after, &data) ==
            Success &&
        data && count > 0) {
        state = reinterpret_cast<long*>(data)[0];
    }
    if (data) {
        XFree(data);
    }
    return state;
}

void waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000) {
            throw std::runtime_error("the window manager did not answer");
        }
        QThread::msleep(20);
    }
}

} // namespace

XTestWindow::XTestWindow(const QString& title, State state) : impl_(std::make_unique<Impl>()) {
    impl_->display = XOpenDisplay(nullptr);
    if (!impl_->display) {
        throw std::runtime_error("no X display");
    }
    Display* d = impl_->display;
    Window& window_ = impl_->window;
    Window& parent_ = impl_->parent;
    const Window root = DefaultRootWindow(d);
    if (state == State::ChildOfAnother) {
        parent_ = createWindow(d, root, QStringLiteral("Otra ventana"));
        XMapWindow(d, parent_);
        window_ = createWindow(d, parent_, title);
        XMapWindow(d, window_);
        XSync(d, False);
        waitFor([&] { return wmState(d, parent_) == NormalState; });
        return;
    }
    window_ = createWindow(d, root, title);
    if (state == State::Hidden) {
        XSync(d, False);
        return;
    }
    XMapWindow(d, window_);
    XSync(d, False);
    waitFor([&] { return wmState(d, window_) == NormalState; });
    if (state == State::Minimised) {
        XIconifyWindow(d, window_, DefaultScreen(d));
        XSync(d, False);
        waitFor([&] { return wmState(d, window_) == IconicState; });
    }
}

XTestWindow::~XTestWindow() {
    Display* d = impl_->display;
    if (impl_->window) {
        XDestroyWindow(d, impl_->window);
    }
    if (impl_->parent) {
        XDestroyWindow(d, impl_->parent);
    }
    XSync(d, False);
    XCloseDisplay(d);
}

} // namespace kvr::test
