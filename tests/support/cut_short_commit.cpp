#include "cut_short_commit.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvr::test {

namespace {

// The child's whole work: SQLite alone, then an end without any clean-up,
// as a kill leaves the files.
[[noreturn]] void writeAndDie(const QByteArray& path, const QByteArray& table) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ::_exit(2);
    }
    // The table's own page first, then enough new pages to push it out of
    // the cache into the file.
    const QByteArray work = "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN; "
                            "DELETE FROM " +
                            table +
                            "; CREATE TABLE relleno (b); "
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 400) INSERT INTO relleno SELECT randomblob(3000) FROM n;";
    const int rc = sqlite3_exec(handle, work.constData(), nullptr, nullptr, nullptr);
    ::_exit(rc == SQLITE_OK ? 0 : 3);
}

} // namespace

void interruptCommit(const QString& path, const QString& table) {
    const qint64 sizeBefore = QFileInfo(path).size();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeAndDie(QFile::encodeName(path), table.toUtf8());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFileInfo(path + "-journal").size() > 0) << "no journal was left";
    ASSERT_GT(QFileInfo(path).size(), sizeBefore) << "nothing reached the file";
}

} // namespace kvr::test
