#include "cp1252.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

TEST(Cp1252, SpanishAndPunctuationCodes) {
    const QString text = QStringLiteral("Ñ°–€ñá\"");
    const QByteArray bytes = kvr::cp1252::encode(text);
    const std::vector<unsigned char> expected{209, 176, 150, 128, 241, 225, 34};
    ASSERT_EQ(bytes.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(static_cast<unsigned char>(bytes[static_cast<qsizetype>(i)]), expected[i]);
    }
    EXPECT_EQ(kvr::cp1252::decode(bytes), text);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(kvr::cp1252::encodeChar(QChar(0x4E2D)), '?');
    EXPECT_EQ(kvr::cp1252::encodeChar(QChar(0x0080)), '?');
    EXPECT_EQ(kvr::cp1252::encode(QStringLiteral("a\u2603b")), QByteArray("a?b"));
}

// A text is written as it is only when every character has its code.
TEST(Cp1252, ATextCanBeWrittenWhenEachCharacterHasItsCode) {
    struct Case {
        QString text;
        bool writable;
    };
    const std::vector<Case> cases{
        {QString(), true},
        {QStringLiteral("PEÑA HERMANOS SAC"), true},
        {QStringLiteral("Müller ¿? €"), true},
        {QStringLiteral("Łódź Polska SA"), false},
        {QStringLiteral("DVOŘÁK"), false},
        {QStringLiteral("a\u2603"), false},
        {QString(QChar(0x0081)), true}, // an undefined code passes through as itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kvr::cp1252::canEncode(c.text), c.writable) << c.text.toStdString();
    }
}

// Upper-casing stays within the code page: a letter whose capital the code
// page has takes it, any other character stays as it is, one for one.
TEST(Cp1252, CapitalsStayWithinTheCodePage) {
    struct Case {
        QString text;
        QString upper;
    };
    const std::vector<Case> cases{
        {QStringLiteral("ñandú s.a."), QStringLiteral("ÑANDÚ S.A.")},
        {QStringLiteral("µtec servicios sac"), QStringLiteral("µTEC SERVICIOS SAC")},
        {QStringLiteral("ƒ"), QStringLiteral("ƒ")},
        {QStringLiteral("straße"), QStringLiteral("STRAßE")},
        {QStringLiteral("ÿšžœ"), QStringLiteral("ŸŠŽŒ")},
        {QStringLiteral("àéîõüç æøå ðþ"), QStringLiteral("ÀÉÎÕÜÇ ÆØÅ ÐÞ")},
        {QStringLiteral("ª º ¿? 1,500 -€"), QStringLiteral("ª º ¿? 1,500 -€")},
        {QStringLiteral("ABC Ñ"), QStringLiteral("ABC Ñ")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kvr::cp1252::upper(c.text), c.upper) << c.text.toStdString();
    }
    // Every character of the code page upper-cased keeps a code.
    for (int b = 0; b < 256; ++b) {
        const QChar c = kvr::cp1252::decodeChar(static_cast<unsigned char>(b));
        EXPECT_TRUE(kvr::cp1252::canEncode(QString(kvr::cp1252::upper(c)))) << b;
    }
}

// A typed key's code upper-cased the same way; keys outside the code page
// pass as they are.
TEST(Cp1252, TypedKeysTakeTheirCapitalsWithinTheCodePage) {
    const std::vector<std::pair<int, int>> cases{
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'5', '5'}, {8, 8},     {13, 13},   {241, 209},
        {250, 218}, {255, 159}, {154, 138}, {181, 181}, {131, 131}, {223, 223}, {0x1000, 0x1000},
    };
    for (const auto& [key, upper] : cases) {
        EXPECT_EQ(kvr::cp1252::upperKey(key), upper) << key;
    }
}

TEST(Cp1252, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(kvr::cp1252::encodeChar(kvr::cp1252::decodeChar(byte)), byte) << b;
    }
}

} // namespace
