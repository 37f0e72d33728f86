#pragma once

#include "error.h"

// How a database that fails while it is being opened is reported: a lock or a
// refused permission as 3051, as the original engine did, and a full disk or
// another input/output failure as what it is.
namespace kvr::db {

// The error for an SQLite result code (extended or primary) met while opening
// and probing a database, with the operating system's error number SQLite
// kept for it (0 when none): 3026 for a full disk, a quota or a file-size
// limit; 3051 for a busy, locked or read-only database and a permission the
// system refused; 3043 for any other failure to read, write or open the file;
// 3343 for a damaged file; 7 for memory; 3000 for anything else.
Error openFailure(int resultCode, int systemError);

} // namespace kvr::db
