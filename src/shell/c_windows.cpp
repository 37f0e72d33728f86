#include "c_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace kvr {

namespace {

// Windows can disappear while they are walked; their errors are ignored.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// A connection of its own to the desktop, on which the errors of windows
// that disappear meanwhile are ignored until every request has been answered.
class Desktop {
public:
    Desktop() : display_(XOpenDisplay(nullptr)), previous_(XSetErrorHandler(ignoreErrors)) {}
    ~Desktop() {
        if (display_) {
            XSync(display_, False);
        }
        XSetErrorHandler(previous_);
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Null when there is no X display.
    Display* display() const { return display_; }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

struct XFreer {
    void operator()(unsigned char* p) const { XFree(p); }
};
using XData = std::unique_ptr<unsigned char, XFreer>;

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

// The class of a window (the class part of its WM_CLASS); "" when it has none.
QString classOf(Display* d, Window w) {
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint)) {
        return {};
    }
    const QString name = hint.res_class ? QString::fromLocal8Bit(hint.res_class) : QString();
    if (hint.res_name) {
        XFree(hint.res_name);
    }
    if (hint.res_class) {
        XFree(hint.res_class);
    }
    return name;
}

// The first of the desktop's top-level windows, in the order they are walked,
// that `wanted` takes; 0 when none does.
Window firstTopLevel(Display* d, const std::function<bool(Window)>& wanted) {
    std::set<Window> seen;
    for (const Window w : topLevelWindows(d, DefaultRootWindow(d))) {
        if (seen.insert(w).second && wanted(w)) {
            return w;
        }
    }
    return 0;
}

// Asks a window's program to close it, as the close box does, when the
// window takes that request (WM_DELETE_WINDOW among its protocols): the
// program may still keep it open. A window that does not take it is left
// alone rather than destroyed with its program's work.
void askToClose(Display* d, Window w) {
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    const auto taken = property<unsigned long>(d, w, "WM_PROTOCOLS", XA_ATOM, 32);
    if (std::find(taken.begin(), taken.end(), deleteWindow) == taken.end()) {
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &event);
}

} // namespace

void cWindows::CloseApp(const QString& Titulo, const QString& ClassName) const {
    if (Titulo == QLatin1String("Progman")) {
        return;
    }
    const Desktop desktop;
    Display* d = desktop.display();
    if (!d) {
        return;
    }
    const Window w = firstTopLevel(
        d, [&](Window w) { return titleOf(d, w) == Titulo && classOf(d, w) == ClassName; });
    if (w) {
        askToClose(d, w);
    }
}

bool cWindows::CorreApp(const QString& sApp) const {
    const Desktop desktop;
    Display* d = desktop.display();
    if (!d) {
        return false;
    }
    return firstTopLevel(d, [&](Window w) {
               if (!isVisible(d, w)) {
                   return false;
               }
               const QString title = titleOf(d, w);
               return !title.isEmpty() && title == sApp;
           }) != 0;
}

QString cWindows::ClassName(const QString& Title) const {
    const Desktop desktop;
    Display* d = desktop.display();
    if (!d) {
        return {};
    }
    const Window w = firstTopLevel(d, [&](Window w) { return titleOf(d, w) == Title; });
    // The name is read into room for 255 characters.
    return w ? classOf(d, w).left(255) : QString();
}

} // namespace kvr
