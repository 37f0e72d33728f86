/*
 * Provides real X windows and screen sampling for the host tests. Each XTestWindow opens its own
 * display connection and creates, maps or iconifies its window. It then polls the window manager's
 * _NET_CLIENT_LIST, WM_STATE and map state until the requested state holds, so a test's later
 * checks see a settled screen. askedToClose reads the close requests queued on that connection.
 * dominantColourShare opens a separate connection and samples the pixels of a managed window found
 * by its UTF-8 title.
 */
#include "x_windows.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kvr::test {

// The display connection is owned here and closed by the destructor. parent is nonzero only for
// ChildOfAnother.
struct XTestWindow::Impl {
    Display* display = nullptr;
    Window window = 0;
    Window parent = 0;
};

namespace {

Window createWindow(Display* d, Window parent, const QString& title,
                    const QString& className = QString()) {
    const int screen = DefaultScreen(d);
    const Window w = XCreateSimpleWindow(d, parent, 10, 10, 200, 100, 1, BlackPixel(d, screen),
                                         WhitePixel(d, screen));
    // The title is written twice: Latin-1 in WM_NAME and UTF-8 in _NET_WM_NAME, which titleOf
    // reads.
    const QByteArray latin1 = title.toLatin1();
    XStoreName(d, w, latin1.constData());
    const QByteArray utf8 = title.toUtf8();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False),
                    XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.constData()),
                    static_cast<int>(utf8.size()));
    if (!className.isEmpty()) {
        // For "Zidudaruvi" the instance name becomes "zidudaruvi" and the class stays
        // "Zidudaruvi". Only windows given a class announce WM_DELETE_WINDOW.
        QByteArray name = className.toLower().toLatin1();
        QByteArray kind = className.toLatin1();
        XClassHint hint{name.data(), kind.data()};
        XSetClassHint(d, w, &hint);
        Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(d, w, &deleteWindow, 1);
    }
    return w;
}

// The items of a window's property of the given type (items of 32 bits
// arrive as longs); none when the window has no such property.
template <typename T>
std::vector<T> property(Display* d, Window w, const char* name, Atom type, long length) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<T> items;
    // length counts 32-bit units, so 4096 allows 4096 windows, and 1024 allows up to 4096 title
    // bytes. Longer values come back cut short.
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, length, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data) {
        // Items of format 32 arrive as longs, so T must be long or Window for such properties.
        const auto* first = reinterpret_cast<const T*>(data);
        items.assign(first, first + count);
    }
    if (data) {
        XFree(data);
    }
    return items;
}

// The windows the window manager manages.
std::vector<Window> managedWindows(Display* d) {
    return property<Window>(d, DefaultRootWindow(d), "_NET_CLIENT_LIST", XA_WINDOW, 4096);
}

long wmState(Display* d, Window w) {
    // The first WM_STATE item is the state. A window without the property gives -1, which matches
    // neither NormalState nor IconicState.
    const auto state = property<long>(d, w, "WM_STATE", XInternAtom(d, "WM_STATE", False), 2);
    return state.empty() ? -1 : state.front();
}

bool isViewable(Display* d, Window w) {
    XWindowAttributes attributes{};
    // IsViewable needs the window and all its ancestors mapped. This is why a child only becomes
    // viewable once its parent is mapped.
    return XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable;
}

// A window the window manager shows (or shows minimised): its state set, on
// its list and, when shown, on the screen.
bool isManaged(Display* d, Window w, long state) {
    const std::vector<Window> managed = managedWindows(d);
    // Iconic windows skip the viewable test here. The Minimised wait checks separately that the
    // window is no longer viewable.
    return wmState(d, w) == state &&
           std::find(managed.begin(), managed.end(), w) != managed.end() &&
           (state != NormalState || isViewable(d, w));
}

void waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The condition is polled every 20 ms, and the call gives up with an exception after about
        // 10 seconds.
        if (timer.elapsed() > 10000) {
            throw std::runtime_error("the window manager did not answer");
        }
        QThread::msleep(20);
    }
}

} // namespace

XTestWindow::XTestWindow(const QString& title, State state, const QString& className)
    : impl_(std::make_unique<Impl>()) {
    impl_->display = XOpenDisplay(nullptr);
    if (!impl_->display) {
        throw std::runtime_error("no X display");
    }
    Display* d = impl_->display;
    Window& window_ = impl_->window;
    Window& parent_ = impl_->parent;
    const Window root = DefaultRootWindow(d);
    // The parent is mapped before the child so the child can become viewable. Only the parent is a
    // managed top-level window, and it has no class.
    if (state == State::ChildOfAnother) {
        parent_ = createWindow(d, root, QStringLiteral("Otra ventana"));
        XMapWindow(d, parent_);
        window_ = createWindow(d, parent_, title, className);
        XMapWindow(d, window_);
        XSync(d, False);
        waitFor([&] { return isManaged(d, parent_, NormalState) && isViewable(d, window_); });
        return;
    }
    window_ = createWindow(d, root, title, className);
    // A hidden window is created but never mapped. The sync makes sure the server has it, with its
    // title and class, before the test looks.
    if (state == State::Hidden) {
        XSync(d, False);
        return;
    }
    XMapWindow(d, window_);
    XSync(d, False);
    // The window must first be managed in NormalState, because XIconifyWindow asks the window
    // manager to make the change.
    waitFor([&] { return isManaged(d, window_, NormalState); });
    if (state == State::Minimised) {
        XIconifyWindow(d, window_, DefaultScreen(d));
        XSync(d, False);
        waitFor([&] { return isManaged(d, window_, IconicState) && !isViewable(d, window_); });
    }
}

// The window is never closed here; a request to close is only recorded.
bool XTestWindow::askedToClose() {
    Display* d = impl_->display;
    // Every event sent before this round trip has arrived once it returns.
    XSync(d, False);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    bool asked = false;
    XEvent event{};
    // Every pending ClientMessage for the window is consumed, so a later call reports only
    // requests that arrive after this one.
    while (XCheckTypedWindowEvent(d, impl_->window, ClientMessage, &event)) {
        asked = asked || (event.xclient.message_type == protocols &&
                          static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow);
    }
    return asked;
}

namespace {

// Listed windows may vanish before they are queried. Ignoring errors keeps Xlib's default handler,
// which ends the process, from running.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Only _NET_WM_NAME is read, so a window with WM_NAME alone gives an empty title.
QString titleOf(Display* d, Window w) {
    const auto title =
        property<char>(d, w, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False), 1024);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

} // namespace

int dominantColourShare(const QString& title) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        throw std::runtime_error("no X display");
    }
    const auto previousHandler = XSetErrorHandler(ignoreErrors);
    int share = -1;
    // The loop stops after the first viewable window with that title. If none exists, share stays
    // -1.
    for (const Window window : managedWindows(d)) {
        if (share >= 0) {
            break;
        }
        XWindowAttributes attributes{};
        if (titleOf(d, window) != title || !XGetWindowAttributes(d, window, &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image) {
            continue;
        }
        std::map<unsigned long, int> seen;
        int samples = 0;
        for (int y = 0; y < attributes.height; y += 4) {
            for (int x = 0; x < attributes.width; x += 4) {
                // Every fourth pixel is sampled on both axes. A 200×100 window gives 50×25 = 1250
                // samples, and if 1200 of them share one colour, the result is 1200×100/1250 = 96.
                ++seen[XGetPixel(image, x, y)];
                ++samples;
            }
        }
        XDestroyImage(image);
        int most = 0;
        for (const auto& [pixel, times] : seen) {
            most = std::max(most, times);
        }
        share = samples > 0 ? most * 100 / samples : 100;
    }
    // The sync makes errors from the requests above arrive while ignoreErrors is still installed.
    XSync(d, False);
    XSetErrorHandler(previousHandler);
    XCloseDisplay(d);
    return share;
}

// The child is destroyed before its parent. The sync makes the server act on this before the
// connection closes.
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
