#include "text_line_reader.h"

#include "cp1252.h"
#include "text_file.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace kvr {

namespace {

constexpr qint64 kBlock = 64 * 1024;
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

TextLineReader::TextLineReader(const QString& path, LineReading reading)
    : file_(path), reading_(std::move(reading)) {
    const QFileInfo info(path);
    if (!info.exists()) {
        fault_ = Fault::Unreadable;
        return;
    }
    // A pipe would block the open and a device may never end: only a
    // regular file (or a link to one) is read.
    if (!info.isFile()) {
        fault_ = Fault::NotRegularFile;
        return;
    }
    if (!file_.open(QIODevice::ReadOnly)) {
        fault_ = Fault::Unreadable;
        return;
    }
    total_ = file_.size() * (1 + std::max(reading_.readings, 0));
    learnEncoding();
    if (fault_ == Fault::None) {
        rewind();
    }
}

// One reading of the whole file: UTF-8 when some line holds non-ASCII bytes
// and every line is valid UTF-8. Line ends are ASCII and never fall inside a
// UTF-8 sequence, so the file is valid exactly when each of its lines is.
void TextLineReader::learnEncoding() {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    bool nonAscii = false;
    bool valid = true;
    QByteArray line;
    while (nextBytes(line)) {
        if (valid && hasNonAscii(line)) {
            nonAscii = true;
            const QString decoded = utf8.decode(line);
            valid = !utf8.hasError();
        }
    }
    utf8_ = nonAscii && valid;
    // A line past the longest ends the learning there. Each reading gives
    // the lines before it and stops where it stands, without reading it
    // again, so a caller that checks line by line meets an earlier line's
    // fault first.
    if (fault_ == Fault::LineTooLong) {
        tooLongLine_ = lineNumber_;
        fault_ = Fault::None;
    }
}

void TextLineReader::rewind() {
    if (fault_ != Fault::None || !file_.seek(0)) {
        fault_ = fault_ == Fault::None ? Fault::Unreadable : fault_;
        return;
    }
    block_.clear();
    at_ = 0;
    skipLf_ = false;
    lineNumber_ = 0;
    if (utf8_ && fill() && block_.startsWith(kUtf8Bom)) {
        at_ = kUtf8Bom.size();
    }
}

bool TextLineReader::fill() {
    if (fault_ != Fault::None) {
        return false;
    }
    block_ = file_.read(kBlock);
    at_ = 0;
    if (file_.error() != QFileDevice::NoError) {
        fault_ = Fault::Unreadable;
        return false;
    }
    done_ += block_.size();
    if (reading_.progress && !block_.isEmpty()) {
        reading_.progress(std::min(done_, total_), total_);
    }
    return !block_.isEmpty();
}

bool TextLineReader::nextBytes(QByteArray& line) {
    line.clear();
    if (tooLongLine_ && lineNumber_ == *tooLongLine_) {
        fault_ = Fault::LineTooLong;
        return false;
    }
    for (;;) {
        if (fault_ != Fault::None) {
            return false;
        }
        if (at_ >= block_.size() && !fill()) {
            if (fault_ != Fault::None || line.isEmpty()) {
                return false;
            }
            ++lineNumber_; // the last line, without a line end
            return true;
        }
        if (skipLf_) {
            skipLf_ = false;
            if (block_.at(at_) == '\n') {
                ++at_;
                continue;
            }
        }
        const char* const begin = block_.constData() + at_;
        const char* const end = block_.constData() + block_.size();
        const char* const stop = std::find_if(begin, end, isLineEnd);
        if (reading_.longestLine > 0 && line.size() + (stop - begin) > reading_.longestLine) {
            fault_ = Fault::LineTooLong;
            return false;
        }
        line.append(begin, stop - begin);
        at_ += stop - begin;
        if (stop != end) {
            skipLf_ = *stop == '\r';
            ++at_;
            ++lineNumber_;
            return true;
        }
    }
}

bool TextLineReader::next(QString& line) {
    QByteArray bytes;
    if (!nextBytes(bytes)) {
        return false;
    }
    line = utf8_ ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
    return true;
}

} // namespace kvr
