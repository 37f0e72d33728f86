#include "text_file.h"
#include "trace_log.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvr::mendero {
namespace {

TEST(TraceLog, LinesAreAppendedToTheFileInAnySpelling) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    ASSERT_TRUE(writeTextLines(folder + "TRACE.TXT", {"antes"}));
    pGrabaTraza(folder, "SELECT 1");
    pGrabaTraza(folder, "SELECT 2");
    EXPECT_EQ(readTextLines(folder + "TRACE.TXT").value(),
              (QStringList{"antes", "SELECT 1", "SELECT 2"}));
    EXPECT_FALSE(QFileInfo::exists(folder + "Trace.txt"));
}

// Past its limit the file keeps its newest whole lines, within half the limit.
TEST(TraceLog, TheFileIsKeptUnderItsLimit) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    for (int i = 0; i < 12; ++i) {
        pGrabaTraza(folder, QStringLiteral("linea %1").arg(i, 2, 10, QLatin1Char('0')), 100);
    }
    // Each line is 10 bytes with its CR LF: ten fill the limit; the eleventh
    // keeps the newest four (40 bytes, within 50 - 10) and adds itself.
    EXPECT_EQ(
        readTextLines(folder + "Trace.txt").value(),
        (QStringList{"linea 06", "linea 07", "linea 08", "linea 09", "linea 10", "linea 11"}));
    EXPECT_LE(QFileInfo(folder + "Trace.txt").size(), 100);
}

} // namespace
} // namespace kvr::mendero
