#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <sys/types.h>

namespace kvr {

// What tells one file from every other file of this machine, whatever name
// reaches it: the device it is on, its number there, and the moment it was
// made where the file system keeps one (a number freed by a deleted file is
// given again to a file made later). A copy of a file is another file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::optional<qint64> bornSeconds;
    quint32 bornNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file `path` leads to, links followed; nullopt when none is there.
std::optional<FileIdentity> fileIdentityAt(const QString& path);
// The file open as `fd`.
std::optional<FileIdentity> fileIdentityOf(int fd);

} // namespace kvr
