/*
 * Turns an SQLite result code and its saved system error number into one program error, testing
 * for a full disk first so that a lack of space outranks whatever primary code came with it.
 */
#include "db_open_failure.h"

#include "no_room.h"

#include <cerrno>
#include <sqlite3.h>

namespace kvr::db {

namespace {

bool refusedPermission(int systemError) {
    return systemError == EACCES || systemError == EPERM || systemError == EROFS;
}

} // namespace

Error openFailure(int resultCode, int systemError) {
    // The low byte of an extended code is its primary code, so every extended code falls into its
    // primary case below.
    const int primary = resultCode & 0xFF;
    if (primary == SQLITE_FULL || noRoomLeft(systemError)) {
        return Error(err::DiskFull);
    }
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Error(err::DatabaseLocked);
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        // A refused permission behind a failed open or I/O counts as a lock, not as a disk fault.
        return Error(refusedPermission(systemError) ? err::DatabaseLocked : err::DiskIo);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Error(err::NotADatabase);
    case SQLITE_NOMEM:
        return Error(err::OutOfMemory);
    default:
        return Error(err::EngineFailure);
    }
}

} // namespace kvr::db
