#include "cp1252.h"

#include <gtest/gtest.h>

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

TEST(Cp1252, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(kvr::cp1252::encodeChar(kvr::cp1252::decodeChar(byte)), byte) << b;
    }
}

} // namespace
