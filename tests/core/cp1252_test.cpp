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

TEST(Cp1252, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(kvr::cp1252::encodeChar(kvr::cp1252::decodeChar(byte)), byte) << b;
    }
}

} // namespace
