// The one-string argument the host hands to mendero, by position.
#include "summary_job.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

// The form is fixed at "0QZN" in every case. The cases show the widths: the RUC is padded with
// spaces to 15 characters or cut to them, a four-digit period is filled to "200600" while a
// six-digit one stands whole, an empty marker becomes one space, and a short control is
// zero-filled on the left, as "42" becomes "00000042".
TEST(SummaryArguments, EachFieldStandsAtItsPositions) {
    struct Case {
        const char* name;
        const char* ruc;
        const char* periodo;
        const char* marker;
        const char* control;
        const char* expected;
    };
    // Positions: 1-2 type, 3-17 RUC, 18-21 form, 22-27 period, 28 marker, 29-36 control.
    const std::vector<Case> cases{
        {"the annual return", "20100070970", "2006", "E", "00000001",
         "0620100070970    0QZN200600E00000001"},
        {"a month stands whole", "20100070970", "200612", "E", "00000042",
         "0620100070970    0QZN200612E00000042"},
        {"a short control number is zero-filled", "20000000001", "2006", "E", "42",
         "0620000000001    0QZN200600E00000042"},
        {"a RUC too long is cut to its field", "2010007097012345678", "2006", "E", "00000001",
         "062010007097012340QZN200600E00000001"},
        {"an empty marker keeps its place", "20100070970", "2006", "", "00000001",
         "0620100070970    0QZN200600 00000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString argument =
            host::summaryJobArguments(c.ruc, "0QZN", c.periodo, c.marker, c.control);
        EXPECT_EQ(argument, c.expected);
        // Every case, including the over-long RUC and the empty marker, gives exactly 36
        // characters, so no field shifts the ones after it.
        EXPECT_EQ(argument.size(), 36);
    }
}

} // namespace
