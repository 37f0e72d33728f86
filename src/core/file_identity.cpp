#include "file_identity.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace kvr {

namespace {

std::optional<FileIdentity> identityOf(int folderFd, const char* path, int flags) {
    struct statx status {};
    if (::statx(folderFd, path, flags, STATX_INO | STATX_BTIME, &status) != 0 ||
        (status.stx_mask & STATX_INO) == 0) {
        return std::nullopt;
    }
    FileIdentity identity;
    identity.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    identity.inode = status.stx_ino;
    if ((status.stx_mask & STATX_BTIME) != 0) {
        identity.bornSeconds = status.stx_btime.tv_sec;
        identity.bornNanoseconds = status.stx_btime.tv_nsec;
    }
    return identity;
}

} // namespace

std::optional<FileIdentity> fileIdentityAt(const QString& path) {
    return identityOf(AT_FDCWD, QFile::encodeName(path).constData(), 0);
}

std::optional<FileIdentity> fileIdentityOf(int fd) {
    return identityOf(fd, "", AT_EMPTY_PATH);
}

} // namespace kvr
