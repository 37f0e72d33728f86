#include "journal_watch.h"

#include "file_access_layer.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

namespace kvr::test {

namespace {

// The watches alive; none most of the time.
std::vector<JournalWatch::Seen*>& watches() {
    static std::vector<JournalWatch::Seen*> live;
    return live;
}

void tell(JournalEvent event, const char* name) {
    if (name == nullptr) {
        return;
    }
    const QString journal = QFile::decodeName(name);
    // A watch may arm or end another while it is told.
    const std::vector<JournalWatch::Seen*> now = watches();
    for (JournalWatch::Seen* seen : now) {
        if (std::find(watches().begin(), watches().end(), seen) != watches().end()) {
            (*seen)(event, journal);
        }
    }
}

sqlite3_vfs* unixFiles = nullptr;
sqlite3_vfs layer;

// A write transaction's first page makes its journal.
int openFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
             int* outFlags) {
    const int rc = unixFiles->xOpen(vfs, name, file, flags, outFlags);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0) {
        tell(JournalEvent::Opened, name);
    }
    return rc;
}

// A commit removes its journal once the file holds the commit.
int deleteFile(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    tell(JournalEvent::Removing, name);
    const int rc = unixFiles->xDelete(vfs, name, syncDirectory);
    if (rc == SQLITE_OK) {
        tell(JournalEvent::Removed, name);
    }
    return rc;
}

// SQLite's own file access with the two calls above in front, made the
// default before any test opens a database.
const bool layered = [] {
    unixFiles = putInFrontOfFileAccess(layer, "kvr_journal_watch", &openFile, &deleteFile);
    return unixFiles != nullptr;
}();

} // namespace

QStringList journalNamesOf(const QString& path) {
    QStringList names;
    for (const QString& name :
         {QFileInfo(path).absoluteFilePath(), QFileInfo(path).canonicalFilePath(), path}) {
        names << name + QStringLiteral("-journal");
    }
    return names;
}

JournalWatch::JournalWatch(Seen seen) : seen_(std::move(seen)) {
    EXPECT_TRUE(layered);
    watches().push_back(&seen_);
}

JournalWatch::~JournalWatch() {
    std::erase(watches(), &seen_);
}

} // namespace kvr::test
