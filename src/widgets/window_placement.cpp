/*
 * Sizes and places top-level windows against the screen they stand on. Sizes are capped by
 * largestWindowSize, and keepOnScreen pulls a window's position back onto the screen; pCentraForm
 * runs it after centring. showPainted pumps events until a newly shown window is exposed and
 * drawn.
 */
#include "window_placement.h"

#include "twips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QSize>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kvr {

void pCentraForm(const QWidget* mainWindow, QWidget* form) {
    if (!mainWindow || !form) {
        return;
    }
    const QRect outer = mainWindow->frameGeometry();
    const QRect own = form->frameGeometry();
    const auto centred =
        twips::centredOver(outer.width(), outer.height(), own.width(), own.height());
    form->move(outer.x() + static_cast<int>(centred.left),
               outer.y() + static_cast<int>(centred.top));
    // A dialog wider or taller than the main window, or a main window near
    // the screen's edge, must not put the dialog partly off the screen.
    keepOnScreen(*form);
}

namespace {

// The window manager's borders on each side, and its title bar.
constexpr int kBorder = 4;
constexpr int kTitleBar = 32;

// What a window's frame and title bar take from a screen's room.
QSize insideFrame(QSize outer) {
    // E.g. a 1024 x 768 room leaves 1016 x 728 inside the frame.
    return {outer.width() - 2 * kBorder, outer.height() - 2 * kBorder - kTitleBar};
}

} // namespace

QSize largestWindowSize(const QWidget& window) {
    constexpr QSize kSmallestScreen(1024, 768);
    QSize room = kSmallestScreen;
    if (const QScreen* screen = window.screen()) {
        // Each side is bounded alone: an available 1366 x 728 gives a room of 1024 x 728, so 1016
        // x 688; with no screen the 1024 x 768 room stands.
        room = room.boundedTo(screen->availableGeometry().size());
    }
    return insideFrame(room);
}

void resizeWithinScreen(QWidget& window, QSize size) {
    window.resize(size.boundedTo(largestWindowSize(window)));
}

void keepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || !window.isWindow()) {
        return;
    }
    const QRect free = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    QPoint at = frame.topLeft();
    // std::max applied last keeps the left edge in sight when the window is wider than the free
    // part; e.g. with free x 0 to 1919, a window 800 wide at x 1500 moves to 1120.
    at.setX(std::max(std::min(at.x(), free.right() + 1 - frame.width()), free.left()));
    at.setY(std::max(std::min(at.y(), free.bottom() + 1 - frame.height()), free.top()));
    if (at != frame.topLeft()) {
        window.move(at);
    }
}

double dotsPerInch(const QWidget* widget) {
    // The widget is dereferenced here, so it must not be null.
    const QScreen* screen = widget->screen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

void resizeInTwips(QWidget* window, int widthTwips, int heightTwips) {
    const double dpi = dotsPerInch(window);
    resizeWithinScreen(*window,
                       QSize(twips::toPixels(widthTwips, dpi), twips::toPixels(heightTwips, dpi)));
}

void showPainted(QWidget* window, int timeoutMs) {
    window->show();
    constexpr auto kNoInput = QEventLoop::ExcludeUserInputEvents;
    QElapsedTimer waited;
    waited.start();
    // A timeout of 0 or less skips the loop, and a window never exposed in time is still repainted
    // below.
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
           waited.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(kNoInput, 20);
        // The short sleep between passes keeps the loop from spinning while no events are queued.
        QThread::msleep(5);
    }
    window->repaint();
    QCoreApplication::processEvents(kNoInput);
}

} // namespace kvr
