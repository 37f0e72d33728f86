#include "busy_cursor.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr int kSteps = 1000;

} // namespace

CursorBusyState::CursorBusyState() = default;
CursorBusyState::~CursorBusyState() {
    delete window_;
}

void CursorBusyState::begin() {
    ++depth_;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CursorBusyState::end() {
    QApplication::restoreOverrideCursor();
    if (depth_ > 0 && --depth_ == 0) {
        delete window_;
    }
}

void CursorBusyState::progress(qint64 done, qint64 total) {
    if (depth_ == 0 || total < kLongStep) {
        return;
    }
    if (!window_) {
        QWidget* const over = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                : QApplication::activeWindow();
        window_ = new QProgressDialog(QStringLiteral("Leyendo el archivo..."), QString(), 0, kSteps,
                                      over);
        window_->setObjectName(QStringLiteral("BusyProgress"));
        window_->setWindowModality(Qt::ApplicationModal);
        window_->setCancelButton(nullptr);
        window_->setAutoClose(false);
        window_->setAutoReset(false);
        window_->setMinimumDuration(0);
        if (over) {
            window_->setWindowTitle(over->windowTitle());
        }
        window_->show();
        pace_ = {};
        shownValue_ = -kSteps;
    }
    // Drawn every 100 ms or so, and each time the bar has gone a tenth further
    // (a short step still shows it move), and at the step's end; not at every
    // block of the file.
    const int value = static_cast<int>(std::min(done, total) * kSteps / total);
    if (!pace_.due() && value - shownValue_ < kSteps / 10 && done < total) {
        return;
    }
    shownValue_ = value;
    // A modal progress window runs the event loop as its value changes.
    window_->setValue(value);
}

} // namespace kvr
