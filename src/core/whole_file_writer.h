#pragma once

#include "temporary_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

namespace kvr {

// Writes a file whole or not at all; every file the system writes whole goes
// through it. The bytes go to a temporary file in the same folder
// (TemporaryFile: one that leaves nothing behind when the program is
// stopped), each block handed to the system at once and its result checked,
// so that a write the disk refuses (a full disk) is seen rather than lost in a
// buffer flushed when the file is closed; the file takes its name only when
// every byte is on the disk. After any failure, and when the writer is
// dropped before it placed the file, the file of that name stays as it was. A
// name held by anything but a regular file (a folder, a pipe, a device, or a
// link to one) is not written and is left alone; so is a file this user may
// not change. A link to a regular file is followed: the file it leads to is
// replaced, and keeps its permissions, as every replaced file does.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Whether the temporary file is open and no write has failed.
    bool isOpen() const { return temporary_ && !failed_; }
    // Takes the bytes; false when a block could not be written whole, and
    // then every later write and the commit fail too.
    bool write(QByteArrayView bytes);
    // Hands every byte taken so far to the system, the file still unplaced;
    // false when a write failed (and then the commit fails too).
    bool flush();
    // Puts the file in place; true only when every write landed and the file
    // took its name (finish(), then place()).
    bool commit();
    // Whether a write or the commit failed for lack of room (a full disk, a
    // quota, a file-size limit).
    bool noRoom() const { return noRoom_; }
    // The name the file was asked for.
    QString path() const { return path_; }

    // The two steps of commit(), for files placed together with others:
    // every byte on the disk, the file still unplaced (false when the disk
    // refused some); then the file in place (false when it could not take
    // its name: the name then stays as it was).
    bool finish();
    bool place();
    // The name the file takes: the one asked for, its links followed.
    QString target() const { return target_; }
    // Whether the file this writer placed still stands at its name.
    bool standsAtItsName() const;
    // The bytes written so far, read back from the temporary file; nullopt
    // when they cannot be read.
    std::optional<QByteArray> writtenBytes();

private:
    bool writePending();
    void fail(int systemError);

    QString path_;
    QString target_;
    std::unique_ptr<TemporaryFile> temporary_;
    QByteArray pending_; // the bytes of the block not yet handed to the system
    bool failed_ = false;
    bool finished_ = false;
    bool noRoom_ = false;
};

// Writes `bytes` as the whole file `path` through WholeFileWriter; false when
// the file stays as it was.
bool writeWholeFile(const QString& path, QByteArrayView bytes);

} // namespace kvr
