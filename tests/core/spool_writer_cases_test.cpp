#include "file_bytes.h"
#include "spool_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

using kvr::test::fileBytes;

// Each folder of golden/spool holds calls.txt (the writer calls of one report,
// one a line, UTF-8) and expected.PRN (the file they must give, byte for byte).
// A call is "spool TEXT", "texto X Y BOLD SIZE PAGE TEXT" or
// "cuadro X1 Y1 X2 Y2 PAGE"; in TEXT, \r, \n and \\ stand for CR, LF and "\".
const QString kCases = QStringLiteral(KVR_GOLDEN_DIR "/spool");

QString unescaped(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            out += next == u'r' ? QChar(u'\r') : next == u'n' ? QChar(u'\n') : next;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// Runs one call line on the writer.
void run(SpoolWriter& writer, const QString& call) {
    const auto field = [&](int count) {
        return call.section(u' ', 1, count); // the fields after the keyword
    };
    if (call.startsWith(QStringLiteral("spool "))) {
        writer.pEscribeSpool(unescaped(call.mid(6)));
    } else if (call.startsWith(QStringLiteral("texto "))) {
        const QStringList n = field(5).split(u' ');
        ASSERT_EQ(n.size(), 5) << call.toStdString();
        writer.pEscribeTexto(n[0].toInt(), n[1].toInt(), unescaped(call.section(u' ', 6)),
                             n[2].toInt(), n[3].toDouble(), n[4].toInt());
    } else if (call.startsWith(QStringLiteral("cuadro "))) {
        const QStringList n = field(5).split(u' ');
        ASSERT_EQ(n.size(), 5) << call.toStdString();
        writer.pEscribeCuadro(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt(), n[4].toInt());
    } else {
        FAIL() << "unknown call: " << call.toStdString();
    }
}

TEST(SpoolWriterCases, EachCaseWritesItsExpectedFile) {
    const QStringList cases = QDir(kCases).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_GE(cases.size(), 4) << kCases.toStdString();
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = kCases + u'/' + name;
        const QStringList calls =
            QString::fromUtf8(fileBytes(folder + QStringLiteral("/calls.txt")))
                .split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(calls.isEmpty());
        QTemporaryDir dir;
        const QString written = dir.filePath(QStringLiteral("00000001.PRN"));
        {
            SpoolWriter writer(written);
            ASSERT_TRUE(writer.isOpen());
            writer.giHoja = 1;
            for (const QString& call : calls) {
                run(writer, call);
            }
            ASSERT_TRUE(writer.close());
        }
        const QByteArray expected = fileBytes(folder + QStringLiteral("/expected.PRN"));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(fileBytes(written), expected);
    }
}

} // namespace
