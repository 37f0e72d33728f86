#include "error.h"
#include "file_size_limit.h"
#include "non_regular_files.h"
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

// Shortening on a full disk keeps the old lines rather than an empty or cut
// file, and the line is reported as not written.
TEST(TraceLog, AFullDiskKeepsTheOldLines) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    for (int i = 0; i < 10; ++i) {
        pGrabaTraza(folder, QStringLiteral("linea %1").arg(i, 2, 10, QLatin1Char('0')), 100);
    }
    const auto before = readTextLines(folder + "Trace.txt");
    ASSERT_EQ(before.value().size(), 10);
    {
        const test::FileSizeLimit full(0);
        EXPECT_THROW(pGrabaTraza(folder, "linea 10", 100), Error);
    }
    EXPECT_EQ(readTextLines(folder + "Trace.txt"), before);
}

// A pipe, a link to a device or a folder named Trace.txt is refused at once
// (a pipe would hold the run for ever) and left as it is.
TEST(TraceLog, WhatIsNoRegularFileIsRefused) {
    for (const auto& entry : test::nonRegularFiles()) {
        SCOPED_TRACE(entry.what);
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        ASSERT_TRUE(entry.make(folder + "Trace.txt"));
        EXPECT_THROW(pGrabaTraza(folder, "SELECT 1"), Error);
        EXPECT_FALSE(QFileInfo(folder + "Trace.txt").isFile());
    }
}

} // namespace
} // namespace kvr::mendero
