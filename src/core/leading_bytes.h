#pragma once

#include <QByteArray>

namespace kvr {

// The first `most` bytes of the file open as `fd`, read from its start
// whatever the descriptor's position: fewer when the file is shorter or a
// read fails. Bounded, so a file grown huge costs no more than `most`.
QByteArray leadingBytes(int fd, qsizetype most);

// The `most` bytes of the file open as `fd` from `offset` on, read the same
// way: fewer when the file ends before or a read fails.
QByteArray bytesAt(int fd, qint64 offset, qsizetype most);

} // namespace kvr
