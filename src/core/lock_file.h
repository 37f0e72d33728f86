#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>
#include <optional>

namespace kvr {

// Takes `lock`, waiting at most `wait` while another running program holds
// it. A lock whose owner has ended is taken over at once; so is a lock file
// that names no owner once it is a second old: its program was stopped
// between creating the file and writing its name into it, and no owner will
// ever come back for it.
bool takeLock(QLockFile& lock, std::chrono::milliseconds wait);

// The owner a lock file names: its process, machine and program; nullopt
// while it names nobody (its program was stopped between creating the file
// and writing its name into it, or the file cannot be read).
struct LockOwner {
    qint64 pid = 0;
    QString machine;
    QString program;
};
std::optional<LockOwner> ownerOf(const QLockFile& lock);

// The lock file that keeps a second copy of `program` from running: one per
// program and user in the temporary folder.
QString instanceLockPath(const QString& program);

} // namespace kvr
