#include "file_bytes.h"
#include "file_size_limit.h"
#include "non_regular_files.h"
#include "text_file.h"
#include "whole_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

using kvr::test::fileBytes;
using kvr::test::writeFileBytes;

const QByteArray kOld = "[Options]\nSysPath=/opt/kvr/\nDBName=kvr.db\n";

class WholeFile : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("NOVRA.INI"));

    // The names in the folder: a write that failed leaves no temporary file.
    QStringList names() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(WholeFile, ReplacesTheFileWithEveryByte) {
    writeFileBytes(path, kOld);
    // More than one block of the writer, in uneven pieces.
    QByteArray expected;
    kvr::WholeFileWriter writer(path);
    for (int i = 0; i < 20000; ++i) {
        const QByteArray piece = QByteArray::number(i) + "\r\n";
        expected += piece;
        ASSERT_TRUE(writer.write(piece));
    }
    EXPECT_EQ(fileBytes(path), kOld) << "nothing shows before the commit";
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(fileBytes(path), expected);
    EXPECT_EQ(names(), QStringList{"NOVRA.INI"});
}

// A disk that refuses the bytes (here the process's file-size limit, which
// fails a write as a full disk does), whether it takes none or some of them,
// leaves the old file whole and no temporary file beside it.
TEST_F(WholeFile, AWriteTheDiskRefusesKeepsTheOldFile) {
    struct Case {
        const char* what;
        rlim_t limit;
        qsizetype size;
    };
    const std::vector<Case> cases{
        {"a full disk: no byte fits", 0, 10},
        {"the disk fills half-way", 5, 10},
        {"the disk fills in the second block", 70 * 1024, 100 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(path, kOld);
        bool written = false;
        kvr::WholeFileWriter writer(path);
        {
            const kvr::test::FileSizeLimit full(c.limit);
            written = writer.write(QByteArray(c.size, 'x')) && writer.commit();
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(writer.noRoom()) << "told as a disk without room";
        EXPECT_EQ(fileBytes(path), kOld);
        EXPECT_EQ(names(), QStringList{"NOVRA.INI"});
    }
}

// A line appended (Trace.txt) that the disk does not take whole leaves the
// file as it was: no part of the line at its end, and no empty file where
// there was none. The writer says the disk had no room.
TEST_F(WholeFile, AnAppendTheDiskRefusesLeavesTheFileAsItWas) {
    const QString trace = dir.filePath(QStringLiteral("Trace.txt"));
    const struct {
        const char* what;
        std::optional<QByteArray> before; // none: there is no file
        rlim_t limit;
    } cases[] = {
        {"an existing file, no byte fits", kOld, static_cast<rlim_t>(kOld.size())},
        {"an existing file, part of the line fits", kOld, static_cast<rlim_t>(kOld.size() + 3)},
        {"no file before", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(trace);
        if (c.before) {
            writeFileBytes(trace, *c.before);
        }
        bool written = false;
        bool noRoom = false;
        {
            const kvr::test::FileSizeLimit full(c.limit);
            kvr::TextFileWriter appended(trace, kvr::TextFileWriter::Mode::Append);
            written =
                appended.writeLine(QStringLiteral("una línea de la traza")) && appended.close();
            noRoom = appended.noRoom();
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(noRoom);
        EXPECT_EQ(QFileInfo::exists(trace), c.before.has_value());
        if (c.before) {
            EXPECT_EQ(fileBytes(trace), *c.before);
        }
    }
    kvr::TextFileWriter appended(trace, kvr::TextFileWriter::Mode::Append);
    EXPECT_TRUE(appended.writeLine(QStringLiteral("fin")) && appended.close());
    EXPECT_FALSE(appended.noRoom());
    EXPECT_EQ(fileBytes(trace), "fin\r\n");
}

TEST_F(WholeFile, AWriterDroppedBeforeItsCommitKeepsTheOldFile) {
    writeFileBytes(path, kOld);
    {
        kvr::WholeFileWriter writer(path);
        ASSERT_TRUE(writer.write("nuevo"));
    }
    EXPECT_EQ(fileBytes(path), kOld);
    EXPECT_EQ(names(), QStringList{"NOVRA.INI"});
}

TEST_F(WholeFile, WhatIsNoRegularFileIsLeftAlone) {
    for (const auto& entry : kvr::test::nonRegularFiles()) {
        SCOPED_TRACE(entry.what);
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("Trace.txt"));
        ASSERT_TRUE(entry.make(name));
        const QFileInfo before(name);
        EXPECT_FALSE(kvr::writeWholeFile(name, "x"));
        kvr::TextFileWriter appended(name, kvr::TextFileWriter::Mode::Append);
        EXPECT_FALSE(appended.writeLine("x"));
        const QFileInfo after(name);
        EXPECT_FALSE(after.isFile());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
    }
}

// The whole text files (listings, reports, envQZN.txt) go through it.
TEST_F(WholeFile, TextLinesOnAFullDiskKeepTheOldFile) {
    writeFileBytes(path, kOld);
    bool written = false;
    {
        const kvr::test::FileSizeLimit full(0);
        written = kvr::writeTextLines(path, {"uno", "dos"});
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(fileBytes(path), kOld);
    EXPECT_EQ(names(), QStringList{"NOVRA.INI"});
}

} // namespace
