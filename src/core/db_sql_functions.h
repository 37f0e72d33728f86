#pragma once

struct sqlite3;

namespace kvr::db {

// Adds the runtime's functions to a connection, for statements that rely on
// them: val(x) (leading number), mid(x, start[, length]) (1-based, characters)
// and vbformat(x, picture).
void registerSqlFunctions(sqlite3* db);

} // namespace kvr::db
