#include "run_files.h"

#include "file_write_failure.h"
#include "no_room.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace kvr {

namespace {

QString absolute(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

bool somethingAt(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

RunFiles::~RunFiles() {
    if (!settled_) {
        putBack();
    }
}

std::optional<Error> RunFiles::add(std::unique_ptr<WholeFileWriter> file) {
    if (!file->finish()) {
        return fileWriteFailure(file->path(), file->noRoom());
    }
    const QString target = file->target();
    entries_.push_back({target, std::move(file), nullptr, false});
    return std::nullopt;
}

void RunFiles::removeWhenPlaced(const QString& path) {
    entries_.push_back({absolute(path), nullptr, nullptr, false});
}

std::optional<QByteArray> RunFiles::bytesFor(const QString& target) {
    const QString wanted = absolute(target);
    for (Entry& entry : entries_) {
        if (entry.file && (entry.target == wanted || absolute(entry.file->path()) == wanted)) {
            return entry.file->writtenBytes();
        }
    }
    return std::nullopt;
}

std::optional<Error> RunFiles::place() {
    for (Entry& entry : entries_) {
        if (entry.placed) {
            continue;
        }
        if (somethingAt(entry.target)) {
            entry.earlier = std::make_unique<KeptAside>(entry.target);
            if (!entry.earlier->isKept()) {
                const int error = entry.earlier->error();
                entry.earlier.reset();
                return fileWriteFailure(entry.target, noRoomLeft(error));
            }
        }
        if (entry.file) {
            if (!entry.file->place()) {
                return fileWriteFailure(entry.file->path(), entry.file->noRoom());
            }
        } else if (entry.earlier) {
            entry.earlier->removeOwnName();
        }
        entry.placed = true;
    }
    return std::nullopt;
}

void RunFiles::keep() {
    for (Entry& entry : entries_) {
        if (entry.earlier) {
            entry.earlier->drop();
        }
    }
    settled_ = true;
}

void RunFiles::putBack() {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        // Only the file this run placed is taken away; one that replaced
        // it since stays, and the earlier file then goes.
        if (entry->placed && entry->file && entry->file->standsAtItsName()) {
            if (!(entry->earlier && entry->earlier->putBack())) {
                QFile::remove(entry->target);
            }
        }
        // An earlier file whose name stands empty goes back to it.
        entry->earlier.reset();
    }
    settled_ = true;
}

} // namespace kvr
