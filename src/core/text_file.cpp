/*
 * Reads whole text files into lines and writes text files line by line in Windows-1252. Reading
 * runs readFileBytes, then decodeFileText, then splitLines, and each step can also be called
 * alone. A TextFileWriter sends every write through put(), which hands the bytes either to its
 * WholeFileWriter in Whole mode or to the appended QFile. failed() records the error state that
 * flush(), close() and writeFailure() read later. In Append mode close() flushes and closes, and
 * calls putBack() when a write, the flush or the close failed.
 */
#include "text_file.h"

#include "cp1252.h"
#include "file_write_failure.h"
#include "no_room.h"
#include "paths.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace kvr {

bool hasNonAscii(const QByteArray& bytes) {
    // The byte is cast to unsigned first; a plain char may be signed, and then 0x80 and above
    // would read as negative.
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

bool isValidUtf8(QByteArrayView bytes) {
    // decode() only describes the work: the text must be made for the
    // decoder to look at the bytes and record an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

QString decodeFileText(const QByteArray& bytes) {
    // ASCII-only bytes skip the UTF-8 attempt, since both encodings read them alike. Non-ASCII
    // bytes that are not valid UTF-8 (a lone E9 byte) fall through to Windows-1252, while C3 A9
    // decodes as UTF-8.
    if (hasNonAscii(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError()) {
            // The byte order mark can only be dropped on this path, because its bytes are
            // non-ASCII.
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
            // CR followed by LF counts as one line end. So "a\r\nb\rc\n" gives "a", "b", "c",
            // "a\n\nb" keeps its empty middle line, and the empty text gives no lines.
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

std::optional<QByteArray> readFileBytes(const QString& path) {
    // Only a regular file is read, as by the line reader.
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll() gives no failure flag of its own, so a read error is found through error().
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QStringList> readTextLines(const QString& path) {
    // The caller keeps every line, so the file is read once, whole.
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return splitLines(decodeFileText(*bytes));
}

TextFileWriter::TextFileWriter(const QString& path, Mode mode) : file_(path) {
    // A pipe, device or folder leaves file_ unopened and whole_ null. Every write and close() then
    // returns false, and noRoom() stays false.
    if (paths::heldByNonRegularFile(path)) {
        return;
    }
    if (mode == Mode::Whole) {
        whole_ = std::make_unique<WholeFileWriter>(path);
        return;
    }
    // The former size is taken before the open so that putBack() can cut the file back. It stays
    // -1 when no file existed, and then putBack() removes the file.
    if (QFileInfo::exists(path)) {
        formerSize_ = QFileInfo(path).size();
    }
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        failed();
    }
}

TextFileWriter::~TextFileWriter() {
    if (file_.isOpen()) {
        close();
    }
}

bool TextFileWriter::failed() {
    // errno is read right after the failing call. Once noRoom_ is set, a later failure for another
    // reason keeps it set.
    noRoom_ = noRoom_ || noRoomLeft(errno);
    writeFailed_ = true;
    return false;
}

bool TextFileWriter::put(QByteArrayView bytes) {
    if (whole_) {
        return whole_->write(bytes);
    }
    if (!file_.isOpen()) {
        return false;
    }
    // A short write calls failed(), which always returns false, so the write reports the failure.
    return file_.write(bytes.data(), bytes.size()) == bytes.size() || failed();
}

bool TextFileWriter::write(const QString& text) {
    return put(cp1252::encode(text));
}

bool TextFileWriter::writeLine(const QString& line) {
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    cp1252::append(bytes, line);
    bytes.append("\r\n", 2);
    return put(bytes);
}

bool TextFileWriter::writeAsciiLine(QByteArrayView line) {
    // When the text fails to write, CR LF is not attempted.
    return put(line) && put("\r\n");
}

// An appended file whose write failed ends where it ended before, so no
// part of a line is left at its end; one the writer made goes.
void TextFileWriter::putBack() {
    if (formerSize_ < 0) {
        QFile::remove(file_.fileName());
    } else {
        QFile::resize(file_.fileName(), formerSize_);
    }
}

bool TextFileWriter::flush() {
    if (whole_) {
        return whole_->flush();
    }
    // After any failed write, flush() keeps reporting false even when this flush succeeds.
    return file_.isOpen() && !writeFailed_ && (file_.flush() || failed());
}

bool TextFileWriter::close() {
    if (whole_) {
        return whole_->commit();
    }
    if (!file_.isOpen()) {
        return false;
    }
    // Buffered bytes are flushed before closing so that a full disk is recorded by failed() while
    // errno still tells why.
    const bool flushed = file_.flush() || failed();
    file_.close();
    const bool written = flushed && !writeFailed_ && file_.error() == QFileDevice::NoError;
    if (!written) {
        putBack();
    }
    return written;
}

std::unique_ptr<WholeFileWriter> TextFileWriter::takeUnplaced() {
    // The writer flushes first so that a failure is found while this writer still holds whole_ and
    // can report it. After the move, whole_ is null and file_ was never opened, so later writes
    // return false.
    if (!whole_ || !whole_->flush()) {
        return nullptr;
    }
    return std::move(whole_);
}

Error writeFailure(const TextFileWriter& file) {
    return fileWriteFailure(file.path(), file.noRoom());
}

std::optional<Error> writeTextFile(const QString& path, const QStringList& lines) {
    TextFileWriter writer(path, TextFileWriter::Mode::Whole);
    for (const QString& line : lines) {
        if (!writer.writeLine(line)) {
            // The early return skips close(). The writer is destroyed unplaced, so the file on
            // disk is left as it was.
            return writeFailure(writer);
        }
    }
    if (!writer.close()) {
        return writeFailure(writer);
    }
    return std::nullopt;
}

bool writeTextLines(const QString& path, const QStringList& lines) {
    // nullopt means the file was written.
    return !writeTextFile(path, lines);
}

} // namespace kvr
