#include "whole_file_writer.h"

#include "file_write_failure.h"
#include "no_room.h"
#include "paths.h"

namespace kvr {

namespace {

// The bytes gathered before they are handed to the system in one write.
constexpr qsizetype kBlockBytes = 64 * 1024;

} // namespace

WholeFileWriter::WholeFileWriter(const QString& path) : file_(path) {
    // A file that this user may not change is not replaced, whatever its
    // folder allows (QSaveFile's own rule).
    if (paths::heldByNonRegularFile(path) || mayNotChange(path)) {
        return;
    }
    // Unbuffered: each block goes to the system when it is written, and a
    // refusal is reported by that write.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        noRoom_ = noRoomLeft(errno);
    }
}

void WholeFileWriter::fail(int systemError) {
    noRoom_ = noRoom_ || noRoomLeft(systemError);
    failed_ = true;
    pending_.clear();
    if (file_.isOpen()) {
        file_.cancelWriting();
        file_.commit(); // after the cancel it only removes the temporary file
    }
}

bool WholeFileWriter::writePending() {
    if (!pending_.isEmpty() &&
        (file_.write(pending_) != pending_.size() || file_.error() != QFileDevice::NoError)) {
        fail(errno);
        return false;
    }
    pending_.clear();
    return true;
}

bool WholeFileWriter::write(QByteArrayView bytes) {
    if (!isOpen()) {
        return false;
    }
    pending_.append(bytes);
    return pending_.size() < kBlockBytes || writePending();
}

bool WholeFileWriter::flush() {
    if (!isOpen() || !writePending()) {
        return false;
    }
    if (!file_.flush() || file_.error() != QFileDevice::NoError) {
        fail(errno);
        return false;
    }
    return true;
}

bool WholeFileWriter::commit() {
    if (!isOpen()) {
        fail(0);
        return false;
    }
    if (!flush()) {
        return false;
    }
    // The commit writes what the system still holds to the disk before the
    // file takes its name: a disk that fills then refuses it.
    if (!file_.commit()) {
        noRoom_ = noRoomLeft(errno);
        failed_ = true;
        return false;
    }
    return true;
}

bool writeWholeFile(const QString& path, QByteArrayView bytes) {
    WholeFileWriter writer(path);
    return writer.write(bytes) && writer.commit();
}

} // namespace kvr
