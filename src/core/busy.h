#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace kvr {

// Whether the program is busy with a command. Rules say when a long step
// starts and ends; the program's windows show it (the hourglass pointer),
// tests and programs without windows show nothing.
class BusyState {
public:
    virtual ~BusyState() = default;
    virtual void begin() = 0;
    virtual void end() = 0;
    // How far a long step has gone: `done` of `total` (bytes of a file being
    // read, say), told while busy. Shows nothing unless the program's windows
    // show it.
    virtual void progress(qint64 done, qint64 total) {
        Q_UNUSED(done);
        Q_UNUSED(total);
    }
};

// Shows nothing.
class NoBusyState final : public BusyState {
public:
    void begin() override {}
    void end() override {}
};

// Says when a long step shows how far it has gone: at the first ask, then
// once 100 ms have passed since it last said so. A window told that often
// stays drawn and answers; told at every line of a file it spends the step
// drawing.
class ProgressPace {
public:
    static constexpr qint64 kIntervalMs = 100;
    bool due() {
        if (shown_.isValid() && shown_.elapsed() < kIntervalMs) {
            return false;
        }
        shown_.start();
        return true;
    }

private:
    QElapsedTimer shown_;
};

// Busy for as long as the scope lives, however it is left.
class BusyScope {
public:
    explicit BusyScope(BusyState& state) : state_(state) { state_.begin(); }
    ~BusyScope() { state_.end(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyState& state_;
};

} // namespace kvr
