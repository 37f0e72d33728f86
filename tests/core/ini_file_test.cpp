#include "environment_variable_set.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "ini_file.h"
#include "non_regular_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using kvr::test::EnvironmentVariableSet;
using kvr::test::fileBytes;
using kvr::test::writeFileBytes;

class IniFile : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("NOVRA.INI"));
};

TEST_F(IniFile, ReadsWithPrivateProfileRules) {
    writeFileBytes(path, "; comentario\n[Otros]\nSysPath=/x/\n[options]\n"
                         " SysPath =  /opt/kvr/  \nDBName=\"kvr.mdb\"\nSysUser=\n");
    using kvr::ini::readProfileString;
    EXPECT_EQ(readProfileString(path, "Options", "SYSPATH"), "/opt/kvr/");
    EXPECT_EQ(readProfileString(path, "Options", "DBName"), "kvr.mdb");
    EXPECT_EQ(readProfileString(path, "Options", "SysUser", "nadie"), "");
    EXPECT_EQ(readProfileString(path, "Options", "DBPath", "def"), "def");
    EXPECT_EQ(readProfileString(path, "Falta", "SysPath", "def"), "def");
    EXPECT_EQ(readProfileString(dir.filePath("missing.ini"), "Options", "SysPath", "d"), "d");
}

TEST_F(IniFile, WritesOneKeyInPlace) {
    writeFileBytes(path, "[Options]\r\nSysPath=/opt/kvr/\r\nSystemDB=viejo\r\nDBName=kvr.db\r\n\r\n"
                         "[Otros]\r\nSystemDB=queda\r\n");
    ASSERT_TRUE(kvr::ini::writeProfileString(path, "options", "systemdb", "/opt/kvr/NOVRA.MDW"));
    EXPECT_EQ(fileBytes(path), "[Options]\r\nSysPath=/opt/kvr/\r\nsystemdb=/opt/kvr/NOVRA.MDW\r\n"
                               "DBName=kvr.db\r\n\r\n[Otros]\r\nSystemDB=queda\r\n");

    ASSERT_TRUE(kvr::ini::writeProfileString(path, "Options", "SysUser", "ana"));
    EXPECT_EQ(kvr::ini::readProfileString(path, "Options", "SysUser"), "ana");
    EXPECT_TRUE(fileBytes(path).contains("DBName=kvr.db\r\nSysUser=ana\r\n\r\n[Otros]"));

    ASSERT_TRUE(kvr::ini::writeProfileString(path, "Nueva", "Clave", "1"));
    EXPECT_EQ(kvr::ini::readProfileString(path, "Nueva", "Clave"), "1");
    EXPECT_EQ(kvr::ini::readProfileString(path, "Otros", "SystemDB"), "queda");
}

TEST_F(IniFile, WritingCreatesTheFileAndItsFolder) {
    const QString nested = dir.filePath(QStringLiteral("win/NOVRA.INI"));
    ASSERT_TRUE(kvr::ini::writeProfileString(nested, "Options", "SysPath", "/opt/kvr/"));
    EXPECT_EQ(fileBytes(nested), "[Options]\nSysPath=/opt/kvr/\n");
}

TEST_F(IniFile, NovraIsFoundInTheWindowsFolder) {
    {
        const EnvironmentVariableSet windir("KVR_WINDIR", QFile::encodeName(dir.path()));
        EXPECT_EQ(kvr::ini::novraIniPath(), dir.path() + "/NOVRA.INI");
        writeFileBytes(dir.filePath("novra.ini"), "[Options]\n");
        QFile::remove(path);
        EXPECT_EQ(kvr::ini::novraIniPath(), dir.path() + "/novra.ini");
    }
    const EnvironmentVariableSet noWindir("KVR_WINDIR", std::nullopt);
    EXPECT_TRUE(kvr::ini::windowsFolder().endsWith("/.config/kvr/"));
}

// A start on a full disk (every write refused past the file's first bytes or
// at once) leaves NOVRA.INI as it was, never empty or cut.
TEST_F(IniFile, AWriteTheDiskRefusesKeepsTheFile) {
    const QByteArray before = "[Options]\r\nSysPath=/opt/kvr/\r\nSystemDB=viejo\r\n";
    for (const rlim_t limit : {rlim_t{0}, rlim_t{12}}) {
        SCOPED_TRACE(limit);
        writeFileBytes(path, before);
        bool written = true;
        {
            const kvr::test::FileSizeLimit full(limit);
            written =
                kvr::ini::writeProfileString(path, "Options", "SystemDB", "/opt/kvr/NOVRA.MDW");
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"NOVRA.INI"});
    }
}

// A key that already holds the value is not written again: the file is the
// same file, untouched, so a start that changes nothing needs no free disk.
TEST_F(IniFile, AWriteThatChangesNothingLeavesTheFileUntouched) {
    writeFileBytes(path, "[Options]\r\nSystemDB=/opt/kvr/NOVRA.MDW\r\n");
    const ino_t before = kvr::test::fileInode(path);
    ASSERT_NE(before, ino_t{0});
    {
        const kvr::test::FileSizeLimit full(0);
        EXPECT_TRUE(
            kvr::ini::writeProfileString(path, "Options", "SystemDB", "/opt/kvr/NOVRA.MDW"));
    }
    EXPECT_EQ(kvr::test::fileInode(path), before);
    ASSERT_TRUE(kvr::ini::writeProfileString(path, "Options", "SystemDB", "/otra/NOVRA.MDW"));
    EXPECT_EQ(kvr::ini::readProfileString(path, "Options", "SystemDB"), "/otra/NOVRA.MDW");
}

// A pipe, a link to a device or a folder in NOVRA.INI's place is neither
// read (a pipe would block the read, /dev/zero never end it) nor replaced.
TEST_F(IniFile, WhatIsNoRegularFileIsNeitherReadNorWritten) {
    for (const auto& entry : kvr::test::nonRegularFiles()) {
        SCOPED_TRACE(entry.what);
        QTemporaryDir folder;
        const QString ini = folder.filePath(QStringLiteral("NOVRA.INI"));
        ASSERT_TRUE(entry.make(ini));
        EXPECT_EQ(kvr::ini::readProfileString(ini, "Options", "SysPath", "nada"), "nada");
        EXPECT_FALSE(kvr::ini::writeProfileString(ini, "Options", "SystemDB", "x"));
        EXPECT_FALSE(QFileInfo(ini).isFile());
    }
}

// The bytes of a line for a failure message: printable ASCII as it is, any
// other byte as \xNN, line ends as \r and \n.
std::string shown(const QByteArray& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\r') {
            out += "\\r";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QChar(u'0')).toStdString();
        }
    }
    return out;
}

// The lines of a file with their line ends.
QList<QByteArray> linesWithEnds(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n' ||
            (bytes.at(i) == '\r' && (i + 1 == bytes.size() || bytes.at(i + 1) != '\n'))) {
            lines.append(bytes.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < bytes.size()) {
        lines.append(bytes.mid(start));
    }
    return lines;
}

// Empty when equal; otherwise the first line that differs, both ways.
std::string firstDifference(const QByteArray& expected, const QByteArray& actual) {
    if (expected == actual) {
        return {};
    }
    const QList<QByteArray> e = linesWithEnds(expected);
    const QList<QByteArray> a = linesWithEnds(actual);
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        if (e.value(i) != a.value(i)) {
            return "line " + std::to_string(i + 1) +
                   "\n  expected: " + (i < e.size() ? shown(e.at(i)) : "(none)") +
                   "\n  actual:   " + (i < a.size() ? shown(a.at(i)) : "(none)");
        }
    }
    return "same lines, different bytes";
}

QStringList utf8Lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// One folder per case under golden/ini: input.ini, the write done (write.txt:
// section, key, value, and "false" on a fourth line when the write must be
// refused), the file expected afterwards (expected.ini), and optionally
// reads.txt ("section|key|value" per line) read back from the written file.
TEST(IniFileGolden, AWriteChangesOnlyItsLineAndKeepsTheEncoding) {
    const QDir golden(QStringLiteral(KVR_GOLDEN_DIR "/ini"));
    const QStringList cases = golden.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_GE(cases.size(), 10);
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QDir dir(golden.filePath(name));
        QTemporaryDir work;
        const QString path = work.filePath(QStringLiteral("NOVRA.INI"));
        ASSERT_TRUE(QFile::copy(dir.filePath("input.ini"), path));
        const QStringList write = utf8Lines(dir.filePath("write.txt"));
        ASSERT_GE(write.size(), 3);
        const bool accepted = write.value(3) != "false";
        EXPECT_EQ(kvr::ini::writeProfileString(path, write[0], write[1], write[2]), accepted);
        const std::string difference =
            firstDifference(fileBytes(dir.filePath("expected.ini")), fileBytes(path));
        EXPECT_TRUE(difference.empty()) << difference;
        for (const QString& line : utf8Lines(dir.filePath("reads.txt"))) {
            const QStringList read = line.split(u'|');
            ASSERT_EQ(read.size(), 3) << line.toStdString();
            EXPECT_EQ(kvr::ini::readProfileString(path, read[0], read[1]), read[2]);
        }
    }
}

TEST(IniFileGolden, TheDifferenceNamesTheFirstDifferingLine) {
    EXPECT_EQ(firstDifference("a\r\nb\r\n", "a\r\nb\r\n"), "");
    EXPECT_EQ(firstDifference("a\r\nb\xF1\r\n", "a\r\nb\xC3\xB1\r\n"),
              "line 2\n  expected: b\\xf1\\r\\n\n  actual:   b\\xc3\\xb1\\r\\n");
    EXPECT_EQ(firstDifference("a\n", "a\nb"), "line 2\n  expected: (none)\n  actual:   b");
}

} // namespace
