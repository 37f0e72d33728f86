/*
 * Unit tests of the field helpers the entry dialogs share. `filterKey` turns a typed key into the
 * key kept, where 0 means the key is dropped and letters may come back uppercased. `lengthFor`
 * gives a field's length limit. Further helpers cover date masks and amount pictures. Together
 * they set the keyboard rules that the dialog tests see through whole dialogs.
 */
#include "field_kit.h"
#include "messages.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using details::FieldKind;

TEST(FieldKit, EachKindKeepsTheKeysItShould) {
    ScriptedMessages messages;
    // filterKey takes a utilities object, so one is built over scripted messages rather than real
    // message boxes.
    const cUtilitarios util(messages);
    struct Case {
        FieldKind kind;
        // The field's current text. It decides cases such as a second point.
        const char* text; // already in the field
        int key;
        int kept;
    };
    // Control keys such as 13 and 8 pass through in every kind tried. Name keeps letters
    // uppercased, ñ included, but drops '|'.
    const Case cases[] = {
        {FieldKind::Amount, "", '7', '7'},
        {FieldKind::Amount, "", '.', 0},
        {FieldKind::Amount, "", 'a', 0},
        {FieldKind::Amount, "", 13, 13},
        {FieldKind::AmountWithDecimals, "12", '.', '.'},
        {FieldKind::AmountWithDecimals, "1.2", '.', 0}, // a second point
        {FieldKind::Name, "", 'a', 'A'},
        {FieldKind::Name, "", 0xF1 /* ñ */, 0xD1 /* Ñ */},
        {FieldKind::Name, "", '|', 0},
        {FieldKind::Name, "", 13, 13},
        {FieldKind::RucDigits, "", '5', '5'},
        {FieldKind::RucDigits, "", 'a', 0},
        {FieldKind::RucDigits, "", 8, 8},
        {FieldKind::ReportNumber, "", '-', '-'},
        {FieldKind::ReportNumber, "", 'b', 'B'},
        {FieldKind::ReportNumber, "", '/', 0},
        {FieldKind::NormNumber, "", '\'', 0},
        {FieldKind::NormNumber, "", 'x', 'x'},
        {FieldKind::FreeText, "", '|', 0},
        {FieldKind::DocumentNumber, "", 'k', 'K'},
        {FieldKind::Date, "", '3', '3'},
        {FieldKind::Date, "", '/', 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(details::filterKey(c.kind, c.key, c.text, util), c.kept)
            << static_cast<int>(c.kind) << " key " << c.key;
    }
    // A document number of a type that holds digits only takes no letter.
    EXPECT_EQ(details::filterKey(FieldKind::DocumentNumber, 'k', "", util, true), 0);
    EXPECT_EQ(details::filterKey(FieldKind::DocumentNumber, '4', "", util, true), '4');
}

TEST(FieldKit, TheAmountWithDecimalsWidensOnceAPointIsThere) {
    const details::FieldDecl amount{"txtMonto", "", FieldKind::AmountWithDecimals};
    // Limits for an amount with decimals: 12 without a point, and 15 once a point is typed or
    // already present. This matches the 12 and 15 characters the donation dialog keeps.
    EXPECT_EQ(details::lengthFor(amount, '1', "123"), 12);
    EXPECT_EQ(details::lengthFor(amount, '.', "123"), 15);
    EXPECT_EQ(details::lengthFor(amount, '1', "123.4"), 15);
}

TEST(FieldKit, MasksDatesAndAmountPictures) {
    EXPECT_EQ(details::emptyText(FieldKind::Date), "__/__/____");
    EXPECT_EQ(details::emptyText(FieldKind::Year), "____");
    // A date counts as complete only once no mask underscore remains.
    EXPECT_FALSE(details::isComplete("12/0_/2006"));
    EXPECT_TRUE(details::isComplete("12/03/2006"));
    // dateKey reorders dd/MM/yyyy into yyyyMMdd, so keys compare in day order.
    EXPECT_EQ(details::dateKey("12/03/2006"), "20060312");
    // 2006 has no 29 February, day 00 is not a day, and unpadded parts do not fill the mask.
    // 29/02/2004 passes because 2004 is a leap year.
    for (const char* impossible : {"31/02/2006", "29/02/2006", "00/01/2006", "1/1/2006"}) {
        EXPECT_FALSE(details::isRealDate(impossible)) << impossible;
    }
    EXPECT_TRUE(details::isRealDate("29/02/2004"));

    // amountShown groups digits with commas by the picture, and amountEdited strips them again.
    // Empty input and blanks both give empty text.
    EXPECT_EQ(details::amountShown("1234567", "###,###,###,##0"), "1,234,567");
    EXPECT_EQ(details::amountEdited("1,234,567"), "1234567");
    EXPECT_EQ(details::amountShown("", "###,###,###,##0"), "");
    EXPECT_EQ(details::amountEdited("  "), "");
}

} // namespace
} // namespace kvr::test
