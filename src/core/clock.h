#pragma once

#include <QDateTime>
#include <QString>

// The one source of "today" and "now" for dates, times and file stamps, so
// tests can fix it.
namespace kvr {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime moment) : moment_(std::move(moment)) {}
    QDateTime now() const override { return moment_; }
    void set(QDateTime moment) { moment_ = std::move(moment); }

private:
    QDateTime moment_;
};

// The clock in use (the system clock unless one was installed).
const Clock& clock();

// Installs a clock for as long as the guard lives; the previous one comes back after.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* previous_;
};

// Today as "dd/mm/yyyy" and the time as "hh:mm:ss" (24-hour), whatever the locale.
QString todayText();
QString timeText();

} // namespace kvr
