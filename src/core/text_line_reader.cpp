#include "text_line_reader.h"

#include "cp1252.h"
#include "text_file.h"

#include <QFileInfo>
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
    total_ = file_.size() * std::max(reading_.readings, 1);
    rewind();
}

// Learnt at the first line that holds non-ASCII bytes: until then a line
// reads the same in either encoding. The lines from there on (up to a line
// past the longest, where every reading stops) are read once more, and only
// their bytes checked: UTF-8 when every one of them is valid UTF-8. Line ends
// are ASCII and never fall inside a UTF-8 sequence, so the file is valid
// exactly when each of its lines is. A file all ASCII is never read twice.
void TextLineReader::learnEncoding(const QByteArray& firstNonAscii) {
    encodingKnown_ = true;
    if (!isValidUtf8(firstNonAscii)) {
        return;
    }
    const qint64 position = file_.pos();
    const QByteArray block = block_;
    const qsizetype at = at_;
    const bool skipLf = skipLf_;
    const qint64 lineNumber = lineNumber_;
    learning_ = true;
    bool valid = true;
    QByteArray line;
    while (valid && nextBytes(line)) {
        valid = !hasNonAscii(line) || isValidUtf8(line);
    }
    learning_ = false;
    if (fault_ == Fault::LineTooLong) {
        fault_ = Fault::None;
    }
    if (fault_ != Fault::None) {
        return;
    }
    utf8_ = valid;
    if (!file_.seek(position)) {
        fault_ = Fault::Unreadable;
        return;
    }
    block_ = block;
    at_ = at;
    skipLf_ = skipLf;
    lineNumber_ = lineNumber;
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
    // The bytes read again to learn the encoding move no progress, but
    // the caller is told all the same (its window stays drawn).
    if (!learning_) {
        done_ += block_.size();
    }
    if (reading_.progress && !block_.isEmpty()) {
        reading_.progress(std::min(done_, total_), total_);
    }
    return !block_.isEmpty();
}

bool TextLineReader::nextBytes(QByteArray& line) {
    line.clear();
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
    if (!encodingKnown_ && hasNonAscii(bytes)) {
        const bool firstLine = lineNumber_ == 1;
        learnEncoding(bytes);
        if (fault_ != Fault::None) {
            return false;
        }
        // A UTF-8 file's byte order mark is no text: its first line is
        // read again past it (its bytes already counted in the progress).
        if (utf8_ && firstLine && bytes.startsWith(kUtf8Bom)) {
            const qint64 done = done_;
            rewind();
            done_ = done;
            return next(line);
        }
    }
    line = utf8_ ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
    return true;
}

} // namespace kvr
