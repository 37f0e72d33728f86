#include "whole_file_writer.h"

#include "file_write_failure.h"
#include "no_room.h"
#include "paths.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kvr {

namespace {

// The bytes gathered before they are handed to the system in one write.
constexpr qsizetype kBlockBytes = 64 * 1024;
// The links followed before a name is taken for a loop.
constexpr int kMostLinks = 128;

// The file a name leads to, its links followed one by one (a link to
// nothing leads to the name it gives).
QString finalName(const QString& path) {
    QFileInfo file(path);
    for (int links = 0; links < kMostLinks && file.isSymLink(); ++links) {
        file.setFile(file.symLinkTarget());
    }
    return file.absoluteFilePath();
}

// Writes all of `bytes` to `fd`; the system's error when it could not.
int writeAll(int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (wrote == 0) {
            return ENOSPC;
        }
        done += wrote;
    }
    return 0;
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString& path) : path_(path), target_(finalName(path)) {
    // A file that this user may not change is not replaced, whatever its
    // folder allows.
    if (paths::heldByNonRegularFile(path) || mayNotChange(target_)) {
        failed_ = true;
        return;
    }
    struct stat earlier {};
    const bool replacing = ::stat(QFile::encodeName(target_).constData(), &earlier) == 0;
    // Until it has the earlier file's permissions, a replacement is this
    // user's alone.
    temporary_ = std::make_unique<TemporaryFile>(target_, replacing ? 0600 : 0666);
    if (!temporary_->isOpen()) {
        noRoom_ = noRoomLeft(temporary_->error());
        temporary_.reset();
        failed_ = true;
        return;
    }
    if (replacing) {
        ::fchmod(temporary_->fd(), earlier.st_mode & 07777);
    }
}

WholeFileWriter::~WholeFileWriter() = default;

void WholeFileWriter::fail(int systemError) {
    noRoom_ = noRoom_ || noRoomLeft(systemError);
    failed_ = true;
    pending_.clear();
    temporary_.reset(); // an unplaced temporary leaves nothing
}

bool WholeFileWriter::writePending() {
    if (pending_.isEmpty()) {
        return true;
    }
    if (const int refused = writeAll(temporary_->fd(), pending_)) {
        fail(refused);
        return false;
    }
    pending_.clear();
    return true;
}

bool WholeFileWriter::write(QByteArrayView bytes) {
    if (!isOpen() || finished_) {
        return false;
    }
    pending_.append(bytes);
    return pending_.size() < kBlockBytes || writePending();
}

bool WholeFileWriter::flush() {
    return isOpen() && writePending();
}

bool WholeFileWriter::finish() {
    if (finished_) {
        return isOpen();
    }
    if (!isOpen()) {
        failed_ = true;
        return false;
    }
    if (!writePending()) {
        return false;
    }
    // What the system still holds goes to the disk before the file takes
    // its name: a disk that fills then refuses it. A file system that
    // cannot be asked to (EINVAL) has taken it already.
    while (::fsync(temporary_->fd()) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno == EINVAL || errno == EROFS) {
            break;
        }
        fail(errno);
        return false;
    }
    finished_ = true;
    return true;
}

bool WholeFileWriter::place() {
    if (!finish()) {
        return false;
    }
    if (!temporary_->place()) {
        noRoom_ = noRoomLeft(temporary_->error());
        failed_ = true;
        temporary_.reset();
        return false;
    }
    return true;
}

bool WholeFileWriter::commit() {
    return place();
}

bool WholeFileWriter::standsAtItsName() const {
    if (!temporary_ || !temporary_->placed()) {
        return false;
    }
    struct stat placed {};
    struct stat named {};
    return ::fstat(temporary_->fd(), &placed) == 0 &&
           ::lstat(QFile::encodeName(target_).constData(), &named) == 0 &&
           placed.st_dev == named.st_dev && placed.st_ino == named.st_ino;
}

std::optional<QByteArray> WholeFileWriter::writtenBytes() {
    if (!flush()) {
        return std::nullopt;
    }
    QByteArray bytes;
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    off_t at = 0;
    while (true) {
        const ssize_t got = ::pread(temporary_->fd(), block.data(), block.size(), at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(block.constData(), got);
        at += got;
    }
}

bool writeWholeFile(const QString& path, QByteArrayView bytes) {
    WholeFileWriter writer(path);
    return writer.write(bytes) && writer.commit();
}

} // namespace kvr
