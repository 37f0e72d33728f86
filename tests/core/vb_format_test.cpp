/*
 * Pins the text that Format gives under number pictures: grouping, a separate section for
 * negatives and for zero, decimals, required digits, rounding and literal text. A parameterized
 * suite runs one row of value, picture and expected text per case. Further tests pass texts, which
 * are read as numbers when the whole text is one and returned unchanged otherwise. Each picture is
 * also used twice, so a picture already read must give the same result again.
 */
#include "vb_format.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using kvr::vb::Format;

namespace {

struct NumberCase {
    double value;
    const char* picture;
    const char* expected;
};

class FormatNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumber, GivesTheTextOfThePicture) {
    const auto& c = GetParam();
    EXPECT_EQ(Format(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected))
        << c.value << " under \"" << c.picture << "\"";
}

// A picture of twenty required digits: 123 under it shows seventeen leading zeros.
const char* const kTwentyZeros = "00000000000000000000";

// -1234 under two sections takes the second, whose parentheses stand for the sign, so no minus is
// shown. Under one section with literal parentheses the minus goes before them, giving "-(1,234)".
// Zero under "#############;(...)" takes the all-'#' first section and so gives "".
// 99.99999999999999 under "##0" rounds to "100", and 999.5 gains a group, giving "1,000".
INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatNumber,
    testing::Values(
        // Grouped amounts; grouping continues to the left of the placeholders.
        NumberCase{1234567, "###,###,###,##0", "1,234,567"}, NumberCase{0, "###,###,###,##0", "0"},
        NumberCase{-1234, "###,###,###,##0", "-1,234"},
        NumberCase{1234567890123, "###,###,###,##0", "1,234,567,890,123"},
        NumberCase{99999999999999, "###,###,###,##0", "99,999,999,999,999"},
        // Two sections: the negative one shows the magnitude without sign.
        NumberCase{-1234, "###,###,###,##0;(###,###,###,##0)", "(1,234)"},
        NumberCase{0, "###,###,###,##0;(###,###,###,##0)", "0"},
        NumberCase{5000, "###,###,###,##0;(###,###,###,##0)", "5,000"},
        // Literal parentheses in one section.
        NumberCase{5000, "(###,###,###,##0)", "(5,000)"}, NumberCase{0, "(###,###,###,##0)", "(0)"},
        NumberCase{-1234, "(###,###,###,##0)", "-(1,234)"},
        NumberCase{0, "(####,###,###,##0)", "(0)"},
        NumberCase{1234567, "(####,###,###,##0)", "(1,234,567)"},
        NumberCase{0, "#############;(####,###,###,##0)", ""},
        NumberCase{1234567, "#############;(####,###,###,##0)", "1234567"},
        NumberCase{-1234, "#############;(####,###,###,##0)", "(1,234)"},
        // All-"#" pictures give "" for zero; every digit shows.
        NumberCase{1250, "#############", "1250"}, NumberCase{0, "#############", ""},
        NumberCase{20100070970, "########", "20100070970"}, NumberCase{0, "###########0", "0"},
        NumberCase{12345678901234, "###########0", "12345678901234"},
        NumberCase{0, "###,###,###,###", ""}, NumberCase{1234, "###,###,###,###", "1,234"},
        NumberCase{1234, "##,###,###,###,##0", "1,234"}, NumberCase{0, "(##########)", "()"},
        NumberCase{123, "(##########)", "(123)"},
        // Decimals.
        NumberCase{2.5, "##0.00", "2.50"}, NumberCase{0, "##0.00", "0.00"},
        NumberCase{12.345, "##0.00", "12.35"}, NumberCase{2.675, "##0.00", "2.68"},
        NumberCase{0.5, "###.00", ".50"}, NumberCase{123.456, "###.00", "123.46"},
        NumberCase{1234.5, "###,###,###,##0.00", "1,234.50"},
        NumberCase{5, "###,###,###,###.##", "5."},
        NumberCase{1234.5, "###,###,###,###.##", "1,234.5"},
        NumberCase{1234.567, "###,###,###,###.##", "1,234.57"},
        NumberCase{5, "###,###,###,###.#0", "5.00"},
        NumberCase{12.5, "###,###,###,###.#0", "12.50"},
        // Required digits.
        NumberCase{5, "0#", "05"}, NumberCase{123, "0#", "123"}, NumberCase{5, "#00", "05"},
        NumberCase{7, "00", "07"}, NumberCase{12, "0000", "0012"},
        NumberCase{0, "000000", "000000"}, NumberCase{123, "00000000", "00000123"},
        NumberCase{123, kTwentyZeros, "00000000000000000123"},
        // Halves away from zero; what rounds to zero shows no sign.
        NumberCase{2.5, "##0", "3"}, NumberCase{-2.5, "##0", "-3"}, NumberCase{3.5, "##0", "4"},
        NumberCase{0.4, "##0", "0"}, NumberCase{-0.4, "##0", "0"},
        NumberCase{-0.4, "###,###,###,##0;(###,###,###,##0)", "0"},
        NumberCase{999.5, "###,##0", "1,000"}, NumberCase{99.99999999999999, "##0", "100"}));

TEST(FormatText, TextArgumentsAreReadAsNumbersFirst) {
    // The text "1,250" is read as 1250, and the all-'#' picture has no comma, so no grouping is
    // shown.
    EXPECT_EQ(Format(QStringLiteral("1,250"), QStringLiteral("#############")), "1250");
    // "(1,234)" is read as -1234. One section shows the minus, while two sections show it in the
    // second section's parentheses.
    EXPECT_EQ(Format(QStringLiteral("(1,234)"), QStringLiteral("###,###,###,##0")), "-1,234");
    EXPECT_EQ(Format(QStringLiteral("(1,234)"), QStringLiteral("#############;(####,###,###,##0)")),
              "(1,234)");
    // The blanks are trimmed, and 2.5 rounds away from zero to 3.
    EXPECT_EQ(Format(QStringLiteral(" 2.5 "), QStringLiteral("##0")), "3");
    EXPECT_EQ(Format(QStringLiteral("0"), QStringLiteral("#############")), "");
    EXPECT_EQ(Format(QStringLiteral("2,000,000"), QStringLiteral("#########0")), "2000000");
}

TEST(FormatText, TextThatIsNoNumberPassesUnchanged) {
    // "12abc" and "-(1,234)" are not whole numbers, so they come back exactly as given. A null
    // text gives "".
    EXPECT_EQ(Format(QStringLiteral("ABC"), QStringLiteral("###,###,###,##0")), "ABC");
    EXPECT_EQ(Format(QString(), QStringLiteral("#############")), "");
    EXPECT_EQ(Format(QStringLiteral("12abc"), QStringLiteral("##0")), "12abc");
    EXPECT_EQ(Format(QStringLiteral("-(1,234)"), QStringLiteral("##0")), "-(1,234)");
}

TEST(FormatPicture, QuotedAndEscapedLiteralsAndThirdSection) {
    // The quoted "S/ " and the escaped % are copied as they are. Zero takes the third section,
    // "cero". An empty picture prints the value plainly.
    EXPECT_EQ(Format(5, QStringLiteral("\"S/ \"#,##0")), "S/ 5");
    EXPECT_EQ(Format(5, QStringLiteral("0\\%")), "5%");
    EXPECT_EQ(Format(0, QStringLiteral("#,##0;(#,##0);\"cero\"")), "cero");
    EXPECT_EQ(Format(1.5, QString()), "1.5");
}

TEST(FormatPicture, WholeNumbersUnderEveryKindOfPicture) {
    // 1234 under "#,000000" fills six required digits and still groups them, giving "001,234".
    // 12345678901234567 under "#" keeps fifteen significant digits, "123456789012346", and shows
    // the two places after them as zeros.
    const std::vector<std::tuple<double, const char*, const char*>> cases{
        {120, "0.00", "120.00"},
        {1234567, "###,###,##0", "1,234,567"},
        {999999999999999, "#", "999999999999999"},
        {-5, "###,##0;(###,##0)", "(5)"},
        {-5, "###,##0", "-5"},
        {7, "000000", "000007"},
        {1234, "#,000000", "001,234"},
        {0, "###,###", ""},
        {1e15, "#", "1000000000000000"},
        {12345678901234567.0, "#", "12345678901234600"}};
    for (const auto& [value, picture, expected] : cases) {
        // Twice: the second time the picture is one already read.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(Format(value, QString::fromUtf8(picture)), QString::fromUtf8(expected))
                << value << " " << picture;
        }
    }
}

} // namespace
