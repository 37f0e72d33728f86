#pragma once

#include "error.h"

#include <QLockFile>
#include <QString>
#include <chrono>
#include <optional>

namespace kvr {

// What taking a lock came to.
struct LockTaking {
    enum class Outcome {
        Taken,
        Held,    // another running program holds it (or one of another machine)
        Refused, // the lock file cannot be made there: `failure` says why
    };
    Outcome outcome = Outcome::Held;
    std::optional<Error> failure; // with Refused: the cause, named as fileWriteFailure names it
    bool taken() const { return outcome == Outcome::Taken; }
};

// Takes `lock`, waiting at most `wait` while another running program holds
// it. A lock whose owner is proven gone from this machine is taken over at
// once, whoever left it (the folder's permission is enough to remove it);
// so is a lock file that names no owner once it is a second old: its program
// was stopped between creating the file and writing its name into it, and no
// owner will ever come back for it. A lock held from another machine is never
// taken over. A name held by anything but a regular file (a pipe, a device, a
// folder, a link) is never opened: reading a pipe would block for ever, and
// the lock is refused at once. So is a lock file that cannot be made (a
// folder this user may not write in, a read-only or full disk): no waiting
// makes it, and the cause is told, never taken for a running program.
LockTaking takeLock(QLockFile& lock, std::chrono::milliseconds wait);

// The message of a lock that was refused: the lock file named, then the
// numbered cause. `purpose` says what the lock keeps from happening.
QString lockRefusalText(const QString& lockPath, const QString& purpose, const Error& failure);

// Whether `path` is held by something that cannot be a lock file: anything
// but a regular file, a link included.
bool lockPathUnusable(const QString& path);

// The owner a lock file names: its process, machine and program, and where
// it stands from here.
struct LockOwner {
    enum class Standing {
        Running,      // on this machine, its process alive
        Gone,         // on this machine, its process ended (or the machine restarted)
        OtherMachine, // on another machine: whether it runs cannot be told from here
    };
    qint64 pid = 0;
    QString machine;
    QString program;
    Standing standing = Standing::Running;
};

// What stands at a lock file's name, looked at without following a link and
// without waiting on a pipe: the name is opened for reading with neither and
// read only when it leads to a regular file.
struct FoundLockFile {
    enum class Kind {
        Nothing,    // no file of that name
        NotRegular, // a link, a pipe, a device, a folder
        Unreadable, // a regular file this user may not read
        File,       // a regular file, read
    };
    Kind kind = Kind::Nothing;
    std::optional<LockOwner> owner; // the owner a file names; nullopt while it names nobody
    // Nobody can come back for the file: its owner is proven gone from this
    // machine, or it has named nobody for longer than an owner takes to
    // write its name.
    bool abandoned = false;
};
FoundLockFile findLockFile(const QString& path);

// Removes the lock file at `path` when nobody can come back for it, as
// takeLock does before it tries again; false when it was not removed.
bool removeAbandonedLockFile(const QString& path);

// The lines that name this program as the owner of a lock file, as QLockFile
// writes them: process, program, machine name, machine and boot identities.
QByteArray ownerLines();

// The temporary folder the user gave in TMPDIR, whether or not it exists
// ("/tmp" when TMPDIR is not set), made absolute.
QString temporaryFolder();

// The lock file that keeps a second copy of `program` from running: one per
// program and user in the temporary folder. A temporary folder that does not
// exist is not replaced by another: taking the lock then names it.
QString instanceLockPath(const QString& program);

// The message of a program's single-instance lock that was refused (see
// lockRefusalText).
QString instanceLockRefusalText(const QString& lockPath, const Error& failure);

} // namespace kvr
