#include "c_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>
#include <set>
#include <vector>

namespace kvr {

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

struct XFreer {
    void operator()(unsigned char* p) const { XFree(p); }
};
using XData = std::unique_ptr<unsigned char, XFreer>;

// Windows can disappear while they are walked; their errors are ignored.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

struct ErrorHandlerGuard {
    ErrorHandlerGuard() : previous(XSetErrorHandler(ignoreErrors)) {}
    ~ErrorHandlerGuard() { XSetErrorHandler(previous); }
    ErrorHandlerGuard(const ErrorHandlerGuard&) = delete;
    ErrorHandlerGuard& operator=(const ErrorHandlerGuard&) = delete;
    int (*previous)(Display*, XErrorEvent*);
};

// The items of a property of the given type and format; empty when absent.
template <typename T>
std::vector<T> property(Display* d, Window w, const char* name, Atom type, int format) {
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None) {
        return {};
    }
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(d, w, atom, 0, 1L << 20, False, type, &actualType, &actualFormat, &count,
                           &after, &raw) != Success) {
        return {};
    }
    XData data(raw);
    if (actualType != type || actualFormat != format || !raw) {
        return {};
    }
    const T* items = reinterpret_cast<const T*>(raw);
    return std::vector<T>(items, items + count);
}

std::vector<Window> topLevelWindows(Display* d, Window root) {
    std::vector<Window> windows;
    for (const unsigned long w :
         property<unsigned long>(d, root, "_NET_CLIENT_LIST", XA_WINDOW, 32)) {
        windows.push_back(static_cast<Window>(w));
    }
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, root, &rootReturn, &parent, &children, &count) && children) {
        windows.insert(windows.end(), children, children + count);
        XFree(children);
    }
    return windows;
}

bool isVisible(Display* d, Window w) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable) {
        return true;
    }
    const Atom wmState = XInternAtom(d, "WM_STATE", True);
    if (wmState == None) {
        return false;
    }
    const auto state = property<unsigned long>(d, w, "WM_STATE", wmState, 32);
    return !state.empty() && state.front() == IconicState;
}

QString titleOf(Display* d, Window w) {
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const auto netName = property<char>(d, w, "_NET_WM_NAME", utf8, 8);
    if (!netName.empty()) {
        return QString::fromUtf8(netName.data(), static_cast<qsizetype>(netName.size()));
    }
    XTextProperty text{};
    if (!XGetWMName(d, w, &text) || !text.value) {
        return {};
    }
    XData value(text.value);
    if (text.encoding == XA_STRING) {
        return QString::fromLatin1(reinterpret_cast<const char*>(text.value),
                                   static_cast<qsizetype>(text.nitems));
    }
    if (text.encoding == utf8) {
        return QString::fromUtf8(reinterpret_cast<const char*>(text.value),
                                 static_cast<qsizetype>(text.nitems));
    }
    char** list = nullptr;
    int count = 0;
    QString title;
    if (Xutf8TextPropertyToTextList(d, &text, &list, &count) == Success && count > 0 && list) {
        title = QString::fromUtf8(list[0]);
    }
    if (list) {
        XFreeStringList(list);
    }
    return title;
}

} // namespace

bool cWindows::CorreApp(const QString& sApp) const {
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        return false;
    }
    Display* d = display.get();
    const ErrorHandlerGuard guard;
    std::set<Window> seen;
    for (const Window w : topLevelWindows(d, DefaultRootWindow(d))) {
        if (!seen.insert(w).second || !isVisible(d, w)) {
            continue;
        }
        const QString title = titleOf(d, w);
        if (!title.isEmpty() && title == sApp) {
            return true;
        }
    }
    return false;
}

} // namespace kvr
