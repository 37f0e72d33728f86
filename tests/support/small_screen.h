#pragma once

// The screen the small-screen test programs run on (small_screen_gtest_main):
// the smallest a desktop of the program's users still has.
#include <QSize>

namespace kvr::test {

inline constexpr QSize kSmallScreen(800, 600);

} // namespace kvr::test
