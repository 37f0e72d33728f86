#pragma once

#include "busy.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QProgressDialog>

namespace kvr {

// The hourglass pointer from a command's start to its end.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The busy state of a windowed program: the hourglass while a rule is busy,
// and a progress window over a long step (an import of a large file) whose
// bar moves with the progress told. While the progress window is up the
// event loop runs as the bar moves, every 100 ms or so, at each tenth of the
// step and at its end,
// so every window repaints, and the progress window, modal to the whole
// program, keeps input away from the others.
class CursorBusyState final : public BusyState {
public:
    CursorBusyState();
    ~CursorBusyState() override;
    CursorBusyState(const CursorBusyState&) = delete;
    CursorBusyState& operator=(const CursorBusyState&) = delete;

    void begin() override;
    void end() override;
    void progress(qint64 done, qint64 total) override;

    // A step is long, and its progress shown, from this many bytes on.
    static constexpr qint64 kLongStep = 1024 * 1024;

private:
    int depth_ = 0;
    QPointer<QProgressDialog> window_; // null once its parent window went
    ProgressPace pace_;
    int shownValue_ = 0; // the bar's value when the window was last drawn
};

} // namespace kvr
