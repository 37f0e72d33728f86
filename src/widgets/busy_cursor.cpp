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
    }
    // A modal progress window runs the event loop as its value changes.
    window_->setValue(static_cast<int>(std::min(done, total) * kSteps / total));
}

} // namespace kvr
