/*
 * Checks the text-file helpers byte for byte. The writers put Windows-1252 text with CR LF after
 * every line, including the last and empty ones, and an append writer adds after what the file
 * already holds. The reader splits on CR LF, LF or a lone CR, decodes both Windows-1252 and UTF-8
 * bytes, and gives no value for a missing file.
 */
#include "file_bytes.h"
#include "text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using kvr::test::fileBytes;
using kvr::test::writeFileBytes;

TEST(TextFile, WritesWindows1252WithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mens.txt"));
    ASSERT_TRUE(
        kvr::writeTextLines(path, {QStringLiteral("MARAÑON"), QString(), QStringLiteral("19°")}));
    // Ñ and ° become the single bytes D1 and B0, and the empty QString still gets its own CR LF.
    EXPECT_EQ(fileBytes(path), QByteArray("MARA\xD1ON\r\n\r\n19\xB0\r\n"));

    // Append mode keeps the three lines already written and adds after them, so only the end of
    // the file is checked.
    kvr::TextFileWriter more(path, kvr::TextFileWriter::Mode::Append);
    ASSERT_TRUE(more.writeLine(QStringLiteral("fin")));
    ASSERT_TRUE(more.close());
    EXPECT_TRUE(fileBytes(path).endsWith("19\xB0\r\nfin\r\n"));
}

TEST(TextFile, AsciiLinesGoBetweenTextLinesWithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mixto.txt"));
    kvr::TextFileWriter writer(path);
    ASSERT_TRUE(writer.writeLine(QStringLiteral("AÑO")));
    ASSERT_TRUE(writer.writeAsciiLine("pCuadro|150|-300|0|"));
    // An empty ASCII line still writes its CR LF, which is the blank line in the expected bytes.
    ASSERT_TRUE(writer.writeAsciiLine(""));
    ASSERT_TRUE(writer.writeLine(QStringLiteral("fin")));
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(fileBytes(path), QByteArray("A\xD1O\r\npCuadro|150|-300|0|\r\n\r\nfin\r\n"));
}

TEST(TextFile, ReadsEveryLineEndAndBothEncodings) {
    QTemporaryDir dir;
    const QString ansi = dir.filePath(QStringLiteral("a.txt"));
    // The CR LF after "seis" ends the file without adding an empty last line, while the CR LF pair
    // after "cuatro" gives one empty line.
    writeFileBytes(ansi, QByteArray("uno\r\ndos\nMARA\xD1ON\rcuatro\r\n\r\nseis\r\n"));
    const auto lines = kvr::readTextLines(ansi);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines,
              QStringList({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("MARAÑON"),
                           QStringLiteral("cuatro"), QString(), QStringLiteral("seis")}));

    const QString utf8 = dir.filePath(QStringLiteral("u.txt"));
    writeFileBytes(utf8, QStringLiteral("MARAÑON|19°|\nfin").toUtf8());
    EXPECT_EQ(*kvr::readTextLines(utf8),
              QStringList({QStringLiteral("MARAÑON|19°|"), QStringLiteral("fin")}));

    // A missing file gives no value at all, rather than a list.
    EXPECT_FALSE(kvr::readTextLines(dir.filePath(QStringLiteral("missing.txt"))).has_value());
}

TEST(TextFile, WriterOnAMissingFolderReportsFailure) {
    // A writer whose folder is absent is not open, and every later write returns false.
    kvr::TextFileWriter writer(QStringLiteral("/nonexistent-folder-kvr/x.txt"));
    EXPECT_FALSE(writer.isOpen());
    EXPECT_FALSE(writer.writeLine(QStringLiteral("x")));
    EXPECT_FALSE(writer.writeAsciiLine("x"));
}

} // namespace
