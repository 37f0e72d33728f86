#include "text_line_reader.h"

#include "cp1252.h"
#include "text_file.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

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

void TextLineReader::rewind() {
    if (fault_ != Fault::None || !file_.seek(0)) {
        fault_ = fault_ == Fault::None ? Fault::Unreadable : fault_;
        return;
    }
    block_.clear();
    at_ = 0;
    skipLf_ = false;
    atStart_ = true;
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
    for (;;) {
        if (fault_ != Fault::None) {
            return false;
        }
        if (at_ >= block_.size() && !fill()) {
            // The last line, without a line end.
            return fault_ == Fault::None && !line.isEmpty();
        }
        // The UTF-8 signature is no text, whatever the first line's encoding.
        if (std::exchange(atStart_, false) && block_.startsWith(kUtf8Bom)) {
            at_ = kUtf8Bom.size();
            continue;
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
            return true;
        }
    }
}

// Line ends are ASCII and never fall inside a UTF-8 sequence, so each line's
// bytes are whole characters of whichever encoding wrote them.
bool TextLineReader::next(QString& line) {
    QByteArray bytes;
    if (!nextBytes(bytes)) {
        return false;
    }
    line = isValidUtf8(bytes) ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
    return true;
}

} // namespace kvr
