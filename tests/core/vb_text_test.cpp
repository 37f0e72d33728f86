/*
 * Checks the Visual Basic–style text functions. Trim removes spaces only, character positions
 * count from one, and lengths past the end are cut short. A zero start or a negative count raises
 * InvalidCall.
 */
#include "error.h"
#include "error_number.h"
#include "vb_text.h"

#include <gtest/gtest.h>

using namespace kvr::vb;

namespace {

TEST(VbText, TrimRemovesBlanksOnly) {
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), "a b");
    // The tab and carriage return survive, so only spaces count as blanks.
    EXPECT_EQ(Trim(QStringLiteral("\ta\r ")), "\ta\r");
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), "a ");
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), "  a");
    EXPECT_EQ(Trim(QStringLiteral("   ")), "");
}

TEST(VbText, PositionsCountCharactersFromOne) {
    const QString name = QStringLiteral("DATEM DEL MARAÑON");
    // Position 11 is the "M" of MARAÑON, counting from one, and Ñ is one character, which gives
    // Len 17 below.
    EXPECT_EQ(Mid(name, 11, 7), QStringLiteral("MARAÑON"));
    EXPECT_EQ(Mid(name, 11), QStringLiteral("MARAÑON"));
    // A start past the end gives an empty string, not an error.
    EXPECT_EQ(Mid(QStringLiteral("ABC"), 5, 2), "");
    EXPECT_EQ(Mid(QStringLiteral("ABC"), 2, 10), "BC");
    EXPECT_EQ(Mid(QStringLiteral("ABC"), 2, 0), "");
    EXPECT_EQ(Left(QStringLiteral("ABC"), 5), "ABC");
    EXPECT_EQ(Right(QStringLiteral("ABCDEF"), 2), "EF");
    EXPECT_EQ(Len(name), 17);
    EXPECT_EQ(UCase(QStringLiteral("ñandú s.a.")), QStringLiteral("ÑANDÚ S.A."));
    EXPECT_EQ(Space(3), "   ");
}

TEST(VbText, InvalidArgumentsRaiseError5) {
    using kvr::test::errorNumberOf;
    // Position 0 is invalid because positions start at one.
    EXPECT_EQ(errorNumberOf([] { Mid(QStringLiteral("ABC"), 0, 1); }), kvr::err::InvalidCall);
    EXPECT_EQ(errorNumberOf([] { Mid(QStringLiteral("ABC"), 1, -1); }), kvr::err::InvalidCall);
    EXPECT_EQ(errorNumberOf([] { Left(QStringLiteral("ABC"), -1); }), kvr::err::InvalidCall);
    EXPECT_EQ(errorNumberOf([] { Space(-2); }), kvr::err::InvalidCall);
}

} // namespace
