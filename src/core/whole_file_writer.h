#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace kvr {

// Writes a file whole or not at all; every file the system writes whole goes
// through it. The bytes go to a temporary file in the same folder, each block
// handed to the system at once and its result checked, so that a write the
// disk refuses (a full disk) is seen rather than lost in a buffer flushed
// when the file is closed; the file takes its name only when every byte was
// written. After any failure, and when the writer is dropped before
// commit(), the file of that name stays as it was. A name held by anything
// but a regular file (a folder, a pipe, a device, or a link to one) is not
// written and is left alone; so is a file this user may not change.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path);
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Whether the temporary file is open and no write has failed.
    bool isOpen() const { return file_.isOpen() && !failed_; }
    // Takes the bytes; false when a block could not be written whole, and
    // then every later write and the commit fail too.
    bool write(QByteArrayView bytes);
    // Hands every byte taken so far to the system, the file still unplaced;
    // false when a write failed (and then the commit fails too).
    bool flush();
    // Puts the file in place; true only when every write landed and the file
    // took its name.
    bool commit();
    // Whether a write or the commit failed for lack of room (a full disk, a
    // quota, a file-size limit).
    bool noRoom() const { return noRoom_; }

private:
    bool writePending();
    void fail(int systemError);

    QSaveFile file_;
    QByteArray pending_; // the bytes of the block not yet handed to the system
    bool failed_ = false;
    bool noRoom_ = false;
};

// Writes `bytes` as the whole file `path` through WholeFileWriter; false when
// the file stays as it was.
bool writeWholeFile(const QString& path, QByteArrayView bytes);

} // namespace kvr
