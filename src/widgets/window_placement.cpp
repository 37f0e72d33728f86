#include "window_placement.h"

#include "twips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QSize>
#include <QThread>
#include <QWidget>
#include <QWindow>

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
}

QSize largestWindowSize() {
    constexpr int kScreenWidth = 1024;
    constexpr int kScreenHeight = 768;
    // The window manager's borders on each side, and its title bar.
    constexpr int kBorder = 4;
    constexpr int kTitleBar = 32;
    return {kScreenWidth - 2 * kBorder, kScreenHeight - 2 * kBorder - kTitleBar};
}

double dotsPerInch(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

void resizeInTwips(QWidget* window, int widthTwips, int heightTwips) {
    const double dpi = dotsPerInch(window);
    window->resize(twips::toPixels(widthTwips, dpi), twips::toPixels(heightTwips, dpi));
}

void showPainted(QWidget* window, int timeoutMs) {
    window->show();
    constexpr auto kNoInput = QEventLoop::ExcludeUserInputEvents;
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
           waited.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(kNoInput, 20);
        QThread::msleep(5);
    }
    window->repaint();
    QCoreApplication::processEvents(kNoInput);
}

} // namespace kvr
