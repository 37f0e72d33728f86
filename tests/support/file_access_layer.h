#pragma once

#include <sqlite3.h>

namespace kvr::test {

// Makes `layer` SQLite's default file access: a copy of the default one,
// named `name`, whose opening and deleting of files go through `open` and
// `remove` first (each calls on into the file access below). The file access
// below, or nullptr when SQLite refused the layer.
inline sqlite3_vfs* putInFrontOfFileAccess(sqlite3_vfs& layer, const char* name,
                                           decltype(sqlite3_vfs::xOpen) open,
                                           decltype(sqlite3_vfs::xDelete) remove) {
    sqlite3_vfs* below = sqlite3_vfs_find(nullptr);
    layer = *below;
    layer.zName = name;
    layer.pNext = nullptr;
    layer.xOpen = open;
    layer.xDelete = remove;
    return sqlite3_vfs_register(&layer, 1) == SQLITE_OK ? below : nullptr;
}

} // namespace kvr::test
