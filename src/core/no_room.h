#pragma once

#include <cerrno>

namespace kvr {

// Whether a system error number says a write found no room: a full disk, a
// quota or a file-size limit.
inline bool noRoomLeft(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

} // namespace kvr
