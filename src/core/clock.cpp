#include "clock.h"

namespace kvr {

namespace {

const Clock*& current() {
    static const SystemClock system;
    static const Clock* installed = &system;
    return installed;
}

} // namespace

const Clock& clock() {
    return *current();
}

ScopedClock::ScopedClock(const Clock& clock) : previous_(current()) {
    current() = &clock;
}

ScopedClock::~ScopedClock() {
    current() = previous_;
}

QString todayText() {
    return clock().now().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString timeText() {
    return clock().now().time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace kvr
