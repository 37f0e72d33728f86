/*
 * Pins the number helpers in kvr::vb. Val reads the leading number of a text, while ToNumber and
 * IsNumeric accept only a whole text. Str, CStr and Format print numbers. CInt, CLng, CByte, Int
 * and Fix turn doubles into integers, and Currency holds amounts in units of 0.0001. errorNumberOf
 * gives the number of the error a lambda raises; overflows and values that are not finite are
 * checked through it.
 */
#include "error.h"
#include "error_number.h"
#include "vb_format.h"
#include "vb_number.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace kvr::vb;

namespace {

using kvr::test::errorNumberOf;

TEST(Val, ReadsTheLeadingNumber) {
    // Val stops at the first character it cannot read, so "1,500" gives 1 and "1.2.3" gives 1.2.
    // Blanks between digits are skipped ("1 2 3" is 123). &H and &O read hex and octal, and D is
    // taken as an exponent ("2D2" is 200). "(5)" gives 0, because a parenthesis is not read.
    const std::vector<std::pair<const char*, double>> cases{
        {"1,500", 1},    {"12abc", 12},  {"abc", 0},   {"", 0},       {"  -3.5", -3.5},
        {"1 2 3", 123},  {"&H1F", 31},   {"&O17", 15}, {"1E3", 1000}, {"2D2", 200},
        {".5", 0.5},     {"06", 6},      {"-", 0},     {"+7", 7},     {"(5)", 0},
        {"12.50", 12.5}, {"1.2.3", 1.2}, {"\t 42", 42}};
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(text)), expected) << text;
    }
}

TEST(ToNumber, ReadsWholeTextsWithGroupingAndParentheses) {
    // ToNumber reads grouping commas, and reads parentheses, even with blanks inside, as a minus.
    const std::vector<std::pair<const char*, double>> numbers{
        {"(1,234)", -1234}, {"1,250", 1250}, {" 12.5 ", 12.5}, {"-1234", -1234},
        {"+5", 5},          {"1E3", 1000},   {"0", 0},         {"( 7 )", -7}};
    for (const auto& [text, expected] : numbers) {
        const auto value = ToNumber(QString::fromUtf8(text));
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_DOUBLE_EQ(*value, expected) << text;
    }
    // Each of these fails IsNumeric: a partial number ("12abc"), a minus before parentheses, a
    // second point, a comma before any digit, a lone point, or nothing.
    for (const char* text : {"", " ", "abc", "12abc", "-(1,234)", "1.2.3", ",5", "."}) {
        EXPECT_FALSE(IsNumeric(QString::fromUtf8(text))) << text;
    }
}

TEST(Str, PutsABlankBeforeNonNegatives) {
    // Str puts a blank where a non-negative number has no sign and drops the zero before the
    // point: 0.5 gives " .5".
    const std::vector<std::pair<double, const char*>> cases{
        {5, " 5"},    {-5, "-5"},    {0, " 0"},     {3051, " 3051"},
        {0.5, " .5"}, {-0.5, "-.5"}, {1.5, " 1.5"}, {1234567, " 1234567"}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Str(value), QString::fromUtf8(expected)) << value;
    }
}

TEST(CStr, FifteenSignificantDigitsWithoutGrouping) {
    // 0.1 + 0.2 prints as "0.3", and 99.99999999999999 as "100", once rounded to fifteen
    // significant digits. 1e15 needs sixteen digits, so it switches to "1E+15". 0.00001 gives
    // "1E-05", a two-digit exponent, while 0.0001 still prints in full.
    const std::vector<std::pair<double, const char*>> cases{{0.5, "0.5"},
                                                            {1750.4, "1750.4"},
                                                            {1, "1"},
                                                            {0, "0"},
                                                            {-12.25, "-12.25"},
                                                            {0.1 + 0.2, "0.3"},
                                                            {99.99999999999999, "100"},
                                                            {1e15, "1E+15"},
                                                            {0.00001, "1E-05"},
                                                            {0.0001, "0.0001"},
                                                            {123456789012345, "123456789012345"},
                                                            {3400, "3400"}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CStr(value), QString::fromUtf8(expected)) << value;
    }
}

TEST(CStr, WholeNumbersUpToFifteenDigitsAsTheirDigits) {
    // Negative zero prints as "0". 1e16 + 2 rounds to 1E+16 at fifteen digits.
    const std::vector<std::pair<double, const char*>> cases{
        {-0.0, "0"},          {-7, "-7"},
        {1234567, "1234567"}, {-999999999999999, "-999999999999999"},
        {-1e15, "-1E+15"},    {120000000000000, "120000000000000"},
        {1e16 + 2, "1E+16"},  {2.0000000000000004, "2"}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CStr(value), QString::fromUtf8(expected)) << value;
    }
}

// Whole numbers up to fifteen digits and those beyond read and print alike.
TEST(WholeNumbers, ReadAndPrintTheSameOnBothSidesOfFifteenDigits) {
    // Val reads sixteen-digit and zero-padded texts exactly, and "7 5" as 75, because blanks
    // between digits are skipped.
    const std::vector<std::pair<const char*, double>> read{{"123456789012345", 123456789012345.0},
                                                           {"-123456789012345", -123456789012345.0},
                                                           {"1234567890123456", 1234567890123456.0},
                                                           {"000000000000000012", 12},
                                                           {"-0", 0},
                                                           {"7 5", 75}};
    for (const auto& [text, expected] : read) {
        EXPECT_EQ(Val(QString::fromUtf8(text)), expected) << text;
    }
    // 1234567890123456 has sixteen digits, so CStr rounds it to fifteen significant digits and
    // switches to an exponent: "1.23456789012346E+15".
    const std::vector<std::pair<double, const char*>> printed{
        {-0.0, "0"},
        {999999999999999.0, "999999999999999"},
        {-999999999999999.0, "-999999999999999"},
        {-1e15, "-1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {-40, "-40"}};
    for (const auto& [value, expected] : printed) {
        EXPECT_EQ(CStr(value), QString::fromUtf8(expected)) << value;
    }
    EXPECT_EQ(CInt(-0.0), 0);
    EXPECT_EQ(CInt(-32768.0), -32768);
    EXPECT_EQ(CLng(-2147483648.0), std::numeric_limits<int32_t>::min());
    // 1e15 is far outside the 32-bit range, so CLng raises overflow instead of wrapping.
    EXPECT_EQ(errorNumberOf([] { CLng(1e15); }), kvr::err::Overflow);
    const QString amounts = QStringLiteral("###,###,###,##0;(###,###,###,##0)");
    EXPECT_EQ(Format(999999999999999.0, amounts), "999,999,999,999,999");
    EXPECT_EQ(Format(-1234567.0, amounts), "(1,234,567)");
    EXPECT_EQ(Format(-0.0, amounts), "0");
    // Format under "0" prints all sixteen digits of 1e15, where CStr gives "1E+15".
    EXPECT_EQ(Format(1e15, QStringLiteral("0")), "1000000000000000");
    EXPECT_EQ(Format(5.0, QStringLiteral("0.00")), "5.00");
    EXPECT_EQ(Format(-5.0, QStringLiteral("#,##0.0")), "-5.0");
}

// A picture gives the same text however many other pictures were used
// between two uses of it.
TEST(FormatPictures, EachUseGivesTheSameText) {
    const QString amounts = QStringLiteral("###,###,###,##0;(###,###,###,##0)");
    EXPECT_EQ(Format(-2500.0, amounts), "(2,500)");
    // One hundred different pictures come between the two uses of amounts, and the second use must
    // still give "(2,500)".
    for (int places = 1; places <= 100; ++places) {
        EXPECT_EQ(Format(3.0, QStringLiteral("0.") + QString(places, u'0')),
                  QStringLiteral("3.") + QString(places, u'0'));
    }
    EXPECT_EQ(Format(-2500.0, amounts), "(2,500)");
    EXPECT_EQ(Format(2500.0, amounts), "2,500");
}

TEST(IntegerConversions, HalvesToEvenAndOverflow) {
    // Halves round to the even neighbour: 2.5 to 2, 3.5 to 4, 10.5 to 10, 11.5 to 12.
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(1.6), 2);
    EXPECT_EQ(CInt(10.5), 10);
    EXPECT_EQ(CInt(11.5), 12);
    // The range check follows the rounding: 32767.4 gives 32767 and fits, 32767.5 gives 32768 and
    // overflows, and -32768.5 rounds to even, -32768, which fits.
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_EQ(CByte(255.4), 255);
    EXPECT_EQ(errorNumberOf([] { CInt(32767.5); }), kvr::err::Overflow);
    EXPECT_EQ(errorNumberOf([] { CInt(-40000); }), kvr::err::Overflow);
    EXPECT_EQ(errorNumberOf([] { CLng(2147483647.5); }), kvr::err::Overflow);
    EXPECT_EQ(errorNumberOf([] { CByte(256); }), kvr::err::Overflow);
    EXPECT_EQ(errorNumberOf([] { CByte(-1); }), kvr::err::Overflow);
    // Int rounds down, so -2.5 gives -3, while Fix drops the fraction and gives -2.
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Fix(-2.5), -2);
}

TEST(NonFiniteValues, ValReadsATooLargeNumberAsInfinity) {
    const double infinity = std::numeric_limits<double>::infinity();
    // 1e400 is past the largest double, so Val gives infinity, yet IsNumeric refuses the same
    // text.
    EXPECT_EQ(Val(QStringLiteral("1e400")), infinity);
    EXPECT_EQ(Val(QStringLiteral("-1e400")), -infinity);
    EXPECT_FALSE(IsNumeric(QStringLiteral("1e400"))); // a whole text too large is no number
}

// A value that is no finite number (a text too large for a double, or NaN)
// fits no type: every conversion that takes a double raises overflow instead
// of giving a number or a text.
TEST(NonFiniteValues, EveryConversionRaisesOverflow) {
    const std::vector<std::pair<const char*, double>> values{
        {"+infinity", Val(QStringLiteral("1e400"))},
        {"-infinity", Val(QStringLiteral("-1e400"))},
        {"NaN", std::numeric_limits<double>::quiet_NaN()}};
    const std::vector<std::pair<const char*, std::function<void(double)>>> conversions{
        {"CInt", [](double v) { CInt(v); }},
        {"CLng", [](double v) { CLng(v); }},
        {"CByte", [](double v) { CByte(v); }},
        {"Int", [](double v) { Int(v); }},
        {"Fix", [](double v) { Fix(v); }},
        {"CStr", [](double v) { CStr(v); }},
        {"Str", [](double v) { Str(v); }},
        {"Format ###,##0.00", [](double v) { Format(v, QStringLiteral("###,##0.00")); }},
        {"Format #;(#);0", [](double v) { Format(v, QStringLiteral("#;(#);0")); }},
        {"Format without picture", [](double v) { Format(v, QString()); }},
        {"Currency", [](double v) { Currency::fromDouble(v); }}};
    for (const auto& value : values) {
        for (const auto& conversion : conversions) {
            EXPECT_EQ(errorNumberOf([&] { conversion.second(value.second); }), 6)
                << conversion.first << " of " << value.first;
        }
    }
}

// One unit is 0.0001. 0.00005 is half a unit and rounds to even 0, while 0.00015 is 1.5 units and
// rounds to 2. toText drops trailing zeros, so 1750.4 prints as "1750.4".
TEST(Currency, FourDecimalsWithHalvesToEven) {
    EXPECT_EQ(Currency::fromDouble(1750.4).toText(), "1750.4");
    EXPECT_EQ(Currency::fromDouble(-3).toText(), "-3");
    EXPECT_EQ(Currency::fromDouble(0).toText(), "0");
    EXPECT_EQ(Currency::fromDouble(0.00005).units(), 0);
    EXPECT_EQ(Currency::fromDouble(0.00015).units(), 2);
    EXPECT_EQ(Currency::fromDouble(-0.00015).units(), -2);
    EXPECT_EQ(Currency::fromDouble(12.34567).toText(), "12.3457");
    // fromText returns an empty optional for non-numbers and reads parentheses as a minus.
    EXPECT_EQ(Currency::fromText(QStringLiteral("(1,234.5)"))->toText(), "-1234.5");
    EXPECT_FALSE(Currency::fromText(QStringLiteral("abc")).has_value());
    const Currency a = Currency::fromDouble(1.5);
    EXPECT_EQ((a * a).toText(), "2.25");
    EXPECT_EQ((a + a - Currency::fromDouble(0.25)).toText(), "2.75");
    // A product is rounded back to units: 1 × 5000 units is 0.0001 × 0.5 = 0.5 units, which gives
    // 0, while 3 × 5000 is 1.5 units, which gives 2.
    EXPECT_EQ((Currency::fromUnits(1) * Currency::fromUnits(5000)).units(), 0);
    EXPECT_EQ((Currency::fromUnits(3) * Currency::fromUnits(5000)).units(), 2);
    // A value too large for the units, or a sum past INT64_MAX, raises overflow instead of
    // wrapping.
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(1e16); }), kvr::err::Overflow);
    EXPECT_EQ(errorNumberOf([] { Currency::fromUnits(INT64_MAX) + Currency::fromUnits(1); }),
              kvr::err::Overflow);
}

TEST(Val, ReadsLongAndShortDecimalsToTheNearestDouble) {
    // Up to fifteen digits and beyond, with and without decimals.
    const std::vector<std::pair<const char*, double>> cases{
        {"2.675", 2.675},
        {"0.1", 0.1},
        {"123456789012345", 123456789012345.0},
        {"99999999999999.9", 99999999999999.9},
        {"1234567890123456789", 1234567890123456789.0},
        {"0.000000000000001", 1e-15},
        {"00000000000000000012", 12},
        {"3.14159265358979323846", 3.14159265358979323846},
        {"-0.5", -0.5}};
    // Val and ToNumber must both give the nearest double, even past fifteen digits and for the
    // 21-digit pi text.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Val(QString::fromUtf8(text)), expected) << text;
        EXPECT_EQ(ToNumber(QString::fromUtf8(text)), expected) << text;
    }
}

TEST(CLng, WholeNumbersConvertAsTheyAre) {
    EXPECT_EQ(CLng(-7.0), -7);
    EXPECT_EQ(CLng(0.0), 0);
    EXPECT_EQ(CLng(-2147483648.0), -2147483647 - 1);
    EXPECT_EQ(CByte(200.0), 200);
    EXPECT_EQ(CInt(-32768.0), -32768);
    // 2147483648 is one past the largest 32-bit value, and -1 is below CByte's range, so both
    // raise overflow.
    EXPECT_EQ(errorNumberOf([] { CLng(2147483648.0); }), kvr::err::Overflow);
    EXPECT_EQ(errorNumberOf([] { CByte(-1.0); }), kvr::err::Overflow);
}

} // namespace
