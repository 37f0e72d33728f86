#include "file_bytes.h"
#include "text_file.h"
#include "text_line_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <new>
#include <sys/stat.h>

namespace {

using kvr::test::writeFileBytes;

using kvr::LineReading;
using kvr::TextLineReader;
using Fault = TextLineReader::Fault;

QStringList allLines(TextLineReader& reader) {
    QStringList lines;
    QString line;
    while (reader.next(line)) {
        lines.append(line);
    }
    return lines;
}

struct LineReadCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

// Files whose lines the reader gives, stated byte for byte.
TEST(TextLineReader, GivesTheLinesOfEachFile) {
    const QByteArray longLine(64 * 1024 - 1, 'x');
    const std::vector<LineReadCase> cases{
        {"empty", QByteArray(), {}},
        {"final line without end", "a\r\nb", {"a", "b"}},
        {"final empty line kept once", "a\n\n", {"a", ""}},
        {"lone CR", "\r", {""}},
        {"byte order mark alone", "\xEF\xBB\xBF", {}},
        {"byte order mark then an empty line", "\xEF\xBB\xBF\r\nabc", {"", "abc"}},
        {"valid UTF-8", "MARA\xC3\x91ON|\n", {QStringLiteral("MARAÑON|")}},
        // Letters that Windows-1252 lacks are read as they are written; the
        // imports refuse a name that holds them.
        {"UTF-8 letters outside Windows-1252",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA Polska SA|\r\n",
         {QStringLiteral("Łódź Polska SA|")}},
        {"CR LF split across blocks", longLine + "\r\nfin", {QString::fromLatin1(longLine), "fin"}},
        // Each line in its own encoding: valid UTF-8 is UTF-8, any other
        // line Windows-1252, wherever the lines of either kind stand.
        {"a UTF-8 line, then a Windows-1252 line",
         "MARA\xC3\x91ON|\nMARA\xD1ON|\n",
         {QStringLiteral("MARAÑON|"), QStringLiteral("MARAÑON|")}},
        {"a Windows-1252 line, then UTF-8 lines",
         "\xD1|\r\n\xC3\x91|\r\n\xC3\xBA|\r\n",
         {QStringLiteral("Ñ|"), QStringLiteral("Ñ|"), QStringLiteral("ú|")}},
        {"UTF-8 lines then one Windows-1252 line",
         "\xC3\x91|\r\n\xC3\xBA|\r\n\xD1|\r\n",
         {QStringLiteral("Ñ|"), QStringLiteral("ú|"), QStringLiteral("Ñ|")}},
        {"lines of both kinds in turn, ASCII between them",
         "Pe\xF1"
         "a|\nabc|\nPe\xC3\xB1"
         "a|\r\nJos\xE9|\rJos\xC3\xA9|",
         {QStringLiteral("Peña|"), "abc|", QStringLiteral("Peña|"), QStringLiteral("José|"),
          QStringLiteral("José|")}},
        {"a line with bytes of both is Windows-1252 whole",
         "\xC3\x91\xD1|\r\n\xC3\x91|",
         {QStringLiteral("Ã\u2018Ñ|"), QStringLiteral("Ñ|")}},
        {"a UTF-8 character split across blocks, then a Windows-1252 line",
         QByteArray(64 * 1024 - 1, 'x') + "\xC3\x91\r\n\xD1",
         {QString(64 * 1024 - 1, u'x') + QStringLiteral("Ñ"), QStringLiteral("Ñ")}},
        {"one Windows-1252 line first",
         "\xD1"
         "AND\xDA|\r\nabc|\r\n",
         {QStringLiteral("ÑANDÚ|"), "abc|"}},
        {"one Windows-1252 line in the middle",
         "abc|\r\n\xD1"
         "AND\xDA|\r\nxyz|\r\n",
         {"abc|", QStringLiteral("ÑANDÚ|"), "xyz|"}},
        {"one Windows-1252 line last",
         "abc|\r\n\xD1"
         "AND\xDA|",
         {"abc|", QStringLiteral("ÑANDÚ|")}},
        {"one Windows-1252 line alone",
         "Comercial \xD1"
         "and\xFA SAC|",
         {QStringLiteral("Comercial Ñandú SAC|")}},
        {"UTF-8 byte order mark",
         "\xEF\xBB\xBF\xC3\x91"
         "and\xC3\xBA|\r\nabc|",
         {QStringLiteral("Ñandú|"), "abc|"}},
        {"UTF-8 byte order mark before a Windows-1252 line",
         "\xEF\xBB\xBF\xD1|\r\n\xC3\x91|",
         {QStringLiteral("Ñ|"), QStringLiteral("Ñ|")}},
    };
    QTemporaryDir dir;
    for (const LineReadCase& c : cases) {
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        writeFileBytes(path, c.bytes);
        TextLineReader reader(path);
        EXPECT_EQ(allLines(reader), c.lines) << c.name;
        EXPECT_EQ(reader.fault(), Fault::None) << c.name;
        reader.rewind();
        EXPECT_EQ(allLines(reader), c.lines) << c.name << " (second reading)";
    }
}

// A pipe, a device, a link to a device and a folder are refused without
// being read: reading any of them would block or never end.
TEST(TextLineReader, RefusesWhatIsNoRegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("zero.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    const QString folder = dir.filePath(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), link, folder}) {
        TextLineReader reader(path);
        QString line;
        EXPECT_FALSE(reader.next(line)) << path.toStdString();
        EXPECT_EQ(reader.fault(), Fault::NotRegularFile) << path.toStdString();
        EXPECT_FALSE(kvr::readTextLines(path).has_value()) << path.toStdString();
    }
    TextLineReader missing(dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_EQ(missing.fault(), Fault::Unreadable);
}

// A line may hold exactly the longest length; one byte more is refused. The
// lines before it are still given (read in the encoding they show), so a
// fault of theirs comes first, and none after it.
TEST(TextLineReader, RefusesALineOneBytePastTheLongest) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    writeFileBytes(path, "ab\r\n" + QByteArray(10, 'x') + "\r\n");
    TextLineReader fits(path, LineReading{10});
    EXPECT_EQ(allLines(fits), QStringList({"ab", QString(10, u'x')}));
    EXPECT_EQ(fits.fault(), Fault::None);

    writeFileBytes(path, "ab\r\n\xC3\xA9|\r\n" + QByteArray(11, 'x') + "\r\ncd\r\n");
    TextLineReader past(path, LineReading{10});
    EXPECT_EQ(allLines(past), QStringList({"ab", QString::fromUtf8("é|")}));
    EXPECT_EQ(past.fault(), Fault::LineTooLong);
}

// An 8 MiB line is refused as soon as the longest length is passed: the
// reader took one block of the file, not the whole of it.
TEST(TextLineReader, StopsReadingAtTheLineThatIsTooLong) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    constexpr qint64 kSize = 8 * 1024 * 1024;
    writeFileBytes(path, QByteArray(kSize, 'x'));
    qint64 lastDone = 0;
    qint64 lastTotal = 0;
    TextLineReader reader(path, LineReading{4096, 2, [&](qint64 done, qint64 total) {
                                                lastDone = done;
                                                lastTotal = total;
                                            }});
    EXPECT_EQ(allLines(reader), QStringList());
    EXPECT_EQ(reader.fault(), Fault::LineTooLong);
    EXPECT_EQ(lastTotal, 2 * kSize);
    EXPECT_EQ(lastDone, 64 * 1024);
}

// The progress is told after each block, over the caller's readings: a file
// is read once for each, whatever its encodings. What the progress throws
// leaves the reader.
TEST(TextLineReader, ToldProgressOverEveryReading) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    writeFileBytes(path, QByteArray(100 * 1024, 'x') + "\r\n");
    const qint64 size = 100 * 1024 + 2;
    std::vector<qint64> told;
    TextLineReader reader(path, LineReading{0, 2, [&](qint64 done, qint64 total) {
                                                EXPECT_EQ(total, 2 * size);
                                                told.push_back(done);
                                            }});
    EXPECT_EQ(allLines(reader).size(), 1);
    reader.rewind();
    EXPECT_EQ(allLines(reader).size(), 1);
    EXPECT_EQ(told, (std::vector<qint64>{64 * 1024, size, size + 64 * 1024, 2 * size}));

    writeFileBytes(path, "\xC3\xA9\r\n" + QByteArray(100 * 1024, 'x') + "\r\n");
    told.clear();
    TextLineReader nonAscii(path, LineReading{0, 1, [&](qint64 done, qint64 total) {
                                                  EXPECT_EQ(total, size + 4);
                                                  told.push_back(done);
                                              }});
    EXPECT_EQ(allLines(nonAscii), QStringList({QStringLiteral("é"), QString(100 * 1024, u'x')}));
    EXPECT_EQ(told, (std::vector<qint64>{64 * 1024, size + 4}));

    TextLineReader throwing(path,
                            LineReading{0, 1, [](qint64, qint64) { throw std::bad_alloc(); }});
    QString line;
    EXPECT_THROW(throwing.next(line), std::bad_alloc);
}

} // namespace
