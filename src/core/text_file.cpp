#include "text_file.h"

#include "cp1252.h"
#include "text_line_reader.h"

#include <QStringDecoder>

namespace kvr {

namespace {

bool hasNonAscii(const QByteArray& bytes) {
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80) {
            return true;
        }
    }
    return false;
}

} // namespace

QString decodeFileText(const QByteArray& bytes) {
    if (hasNonAscii(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError()) {
            if (text.startsWith(QChar(0xFEFF))) {
                text.remove(0, 1);
            }
            return text;
        }
    }
    return cp1252::decode(bytes);
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    const qsizetype size = text.size();
    const QChar* chars = text.constData();
    qsizetype start = 0; // where the current line begins
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < size) {
        lines.append(text.mid(start));
    }
    return lines;
}

std::optional<QStringList> readTextLines(const QString& path) {
    TextLineReader reader(path);
    QStringList lines;
    QString line;
    while (reader.next(line)) {
        lines.append(line);
    }
    if (reader.fault() != TextLineReader::Fault::None) {
        return std::nullopt;
    }
    return lines;
}

TextFileWriter::TextFileWriter(const QString& path, Mode mode) : file_(path) {
    const QIODevice::OpenMode flags =
        QIODevice::WriteOnly | (mode == Mode::Append ? QIODevice::Append : QIODevice::Truncate);
    file_.open(flags);
}

bool TextFileWriter::write(const QString& text) {
    if (!file_.isOpen()) {
        return false;
    }
    const QByteArray bytes = cp1252::encode(text);
    return file_.write(bytes) == bytes.size();
}

bool TextFileWriter::writeLine(const QString& line) {
    if (!file_.isOpen()) {
        return false;
    }
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    cp1252::append(bytes, line);
    bytes.append("\r\n", 2);
    return file_.write(bytes) == bytes.size();
}

bool TextFileWriter::close() {
    if (!file_.isOpen()) {
        return false;
    }
    const bool flushed = file_.flush();
    file_.close();
    return flushed && file_.error() == QFileDevice::NoError;
}

bool writeTextLines(const QString& path, const QStringList& lines) {
    TextFileWriter writer(path);
    for (const QString& line : lines) {
        if (!writer.writeLine(line)) {
            return false;
        }
    }
    return writer.close();
}

} // namespace kvr
