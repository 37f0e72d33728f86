#include "clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, AnInstalledClockGivesTodayAndTheTimeUntilItsGuardEnds) {
    const kvr::FixedClock fixed(QDateTime(QDate(2006, 12, 31), QTime(23, 5, 9)));
    {
        const kvr::ScopedClock guard(fixed);
        EXPECT_EQ(kvr::todayText(), "31/12/2006");
        EXPECT_EQ(kvr::timeText(), "23:05:09");
    }
    EXPECT_NE(kvr::clock().now().date().year(), 2006);
}

} // namespace
