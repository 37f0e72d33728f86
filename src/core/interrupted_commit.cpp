#include "interrupted_commit.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace kvr::db {

namespace {

QString journalOf(const QString& path) {
    return path + QStringLiteral("-journal");
}

} // namespace

bool rollBackInterruptedCommit(const QString& path) {
    if (!QFileInfo::exists(journalOf(path))) {
        return true;
    }
    sqlite3* handle = nullptr;
    // The first read of a connection finds a journal that no program is
    // writing and plays it back into the file, then removes it.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE,
                        nullptr) == SQLITE_OK) {
        constexpr int kWaitMs = 2000;
        sqlite3_busy_timeout(handle, kWaitMs);
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(handle);
    return !QFileInfo::exists(journalOf(path));
}

} // namespace kvr::db
