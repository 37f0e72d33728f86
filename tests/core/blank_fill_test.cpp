// Blank filling in front of a text: right-aligned columns of the listings
// and of the sending summary.
#include "blank_fill.h"

#include <gtest/gtest.h>

namespace kvr {
namespace {

TEST(BlankFill, BlanksInFrontUpToTheWidthAtMostEightyNeverCut) {
    const struct {
        const char* text;
        int width;
        QString expected;
    } cases[] = {
        {"abc", 5, QStringLiteral("  abc")},
        {"abc", 3, QStringLiteral("abc")},
        {"abc", 2, QStringLiteral("abc")},
        {"abc", 0, QStringLiteral("abc")},
        {"abc", -4, QStringLiteral("abc")},
        {"", 4, QStringLiteral("    ")},
        {"12.50", 15, QStringLiteral("          12.50")},
        {"abc", 83, QString(80, u' ') + QStringLiteral("abc")},
        {"abc", 93, QString(80, u' ') + QStringLiteral("abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.width);
        EXPECT_EQ(fRellenaTexto(QString::fromLatin1(c.text), c.width), c.expected);
    }
}

} // namespace
} // namespace kvr
