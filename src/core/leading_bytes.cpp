/*
 * Reads at most a given number of bytes from an offset with pread, which leaves the descriptor's
 * position untouched. leadingBytes is the same read from offset 0.
 */
#include "leading_bytes.h"

#include <cerrno>
#include <unistd.h>

namespace kvr {

QByteArray leadingBytes(int fd, qsizetype most) {
    return bytesAt(fd, 0, most);
}

QByteArray bytesAt(int fd, qint64 offset, qsizetype most) {
    QByteArray bytes(most, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), off_t(offset + got));
        // An interrupted read is retried. Any other failure, or end of file (0), stops the loop,
        // and only what arrived is kept.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

} // namespace kvr
