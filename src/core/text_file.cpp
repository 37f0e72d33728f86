#include "text_file.h"

#include "cp1252.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace kvr {

bool hasNonAscii(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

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
    // The caller keeps every line, so the file is read once, whole; only a
    // regular file is read, as by the line reader (a pipe would block the
    // open and a device may never end).
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return splitLines(decodeFileText(bytes));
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

bool TextFileWriter::writeAsciiLine(QByteArrayView line) {
    if (!file_.isOpen()) {
        return false;
    }
    return file_.write(line.data(), line.size()) == line.size() && file_.write("\r\n", 2) == 2;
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
