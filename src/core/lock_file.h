#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>
#include <optional>

namespace kvr {

// Takes `lock`, waiting at most `wait` while another running program holds
// it. A lock whose owner is proven gone from this machine is taken over at
// once, whoever left it (the folder's permission is enough to remove it);
// so is a lock file that names no owner once it is a second old: its program
// was stopped between creating the file and writing its name into it, and no
// owner will ever come back for it. A lock held from another machine is never
// taken over. A name held by anything but a regular file (a pipe, a device, a
// folder, a link) is never opened: reading a pipe would block for ever.
bool takeLock(QLockFile& lock, std::chrono::milliseconds wait);

// Whether `path` is held by something that cannot be a lock file: anything
// but a regular file, a link included.
bool lockPathUnusable(const QString& path);

// The owner a lock file names: its process, machine and program, and where
// it stands from here; nullopt while it names nobody (its program was stopped
// between creating the file and writing its name into it, or the file cannot
// be read).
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
std::optional<LockOwner> ownerOf(const QLockFile& lock);

// The lock file that keeps a second copy of `program` from running: one per
// program and user in the temporary folder.
QString instanceLockPath(const QString& program);

} // namespace kvr
