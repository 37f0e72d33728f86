// What a database that fails while it is being opened is reported as: a lock
// or a refused permission as 3051, a full disk and other disk failures each
// as its own number; and a statement that finds no room, as a full disk.
#include "db_database.h"
#include "db_open_failure.h"
#include "error_number.h"
#include "file_size_limit.h"

#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kvr;

namespace {

TEST(DatabaseOpenFailure, EachCauseHasItsNumber) {
    struct Case {
        const char* what;
        int resultCode;
        int systemError;
        int expected;
    };
    const std::vector<Case> cases{
        {"full disk", SQLITE_FULL, 0, err::DiskFull},
        {"a write past the free space", SQLITE_IOERR_WRITE, ENOSPC, err::DiskFull},
        {"a quota", SQLITE_IOERR_WRITE, EDQUOT, err::DiskFull},
        {"a file-size limit", SQLITE_IOERR_SHMSIZE, EFBIG, err::DiskFull},
        {"a failed read", SQLITE_IOERR_READ, EIO, err::DiskIo},
        {"a failed write", SQLITE_IOERR_WRITE, EIO, err::DiskIo},
        {"too many open files", SQLITE_CANTOPEN, EMFILE, err::DiskIo},
        {"a refused permission", SQLITE_CANTOPEN, EACCES, err::DatabaseLocked},
        {"a read-only file system", SQLITE_CANTOPEN, EROFS, err::DatabaseLocked},
        {"busy", SQLITE_BUSY, 0, err::DatabaseLocked},
        {"locked", SQLITE_LOCKED, 0, err::DatabaseLocked},
        {"read-only", SQLITE_READONLY, 0, err::DatabaseLocked},
        {"a read-only folder", SQLITE_READONLY_DIRECTORY, 0, err::DatabaseLocked},
        {"not a database", SQLITE_NOTADB, 0, err::NotADatabase},
        {"damaged", SQLITE_CORRUPT, 0, err::NotADatabase},
        {"no memory", SQLITE_NOMEM, 0, err::OutOfMemory},
        {"another failure", SQLITE_ERROR, 0, err::EngineFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db::openFailure(c.resultCode, c.systemError).number(), c.expected);
    }
}

TEST(DatabaseOpenFailure, TheNewCausesHaveSpanishTexts) {
    EXPECT_EQ(Error(err::DiskFull).description(), "No hay suficiente espacio en el disco.");
    EXPECT_EQ(Error(err::DiskIo).description(), "Error de disco o de red.");
}

// The number of the error a child process meets opening `path` when it may
// write no file past `limitBytes`, as a full disk would stop it; -1 when the
// child did not report.
int openUnderFileSizeLimit(const QString& path, rlim_t limitBytes) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
        const rlimit limit{limitBytes, limitBytes};
        int number = -1;
        if (::setrlimit(RLIMIT_FSIZE, &limit) == 0) {
            number = test::errorNumberOf([&] { db::Database::open(path, {50}); });
        }
        const ssize_t written = ::write(channel[1], &number, sizeof number);
        ::_exit(written == sizeof number ? 0 : 1);
    }
    ::close(channel[1]);
    int number = -1;
    if (child < 0 || ::read(channel[0], &number, sizeof number) != sizeof number) {
        number = -1;
    }
    ::close(channel[0]);
    if (child > 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return number;
}

// A database that cannot get the room it needs beside it at open (one that
// an earlier version left with a write-ahead log, whose index the open
// makes) is not reported as locked.
TEST(DatabaseOpenFailure, NoRoomToOpenIsNotALock) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kvr.db");
    {
        auto db = db::Database::create(path);
        db->executeScript("CREATE TABLE T (Texto TEXT)");
        db->scalar("PRAGMA journal_mode=WAL");
    }
    EXPECT_EQ(openUnderFileSizeLimit(path, 1024), err::DiskFull);
    EXPECT_EQ(test::errorNumberOf([&] { db::Database::open(path, {50}); }), 0);
}

// A statement, a script or a commit that finds no room is told as a full
// disk (3026, in Spanish), whether the engine ran out of pages (SQLite's
// "database or disk is full") or the system refused the write.
TEST(DatabaseStatementFailure, NoRoomIsToldAsAFullDisk) {
    QTemporaryDir dir;
    auto db = db::Database::create(dir.filePath("kvr.db"));
    db->executeScript("CREATE TABLE T (Texto TEXT)");
    const QString big(200 * 1024, u'x');
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"a statement", [&] { db->execute("INSERT INTO T VALUES (?)", {big}); }},
        {"a script",
         [&] { db->executeScript("INSERT INTO T VALUES (printf('%.*c', 204800, 'x'))"); }},
        {"a commit",
         [&] {
             db->executeScript("BEGIN");
             db->execute("INSERT INTO T VALUES (?)", {big});
             db->executeScript("COMMIT");
         }},
    };
    const auto rollBack = [&] {
        if (db->inTransaction()) {
            db->executeScript("ROLLBACK");
        }
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        {
            const int pages = db->scalar("PRAGMA page_count").toInt();
            db->scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
            const std::optional<Error> full = test::errorOf(w.write);
            rollBack();
            db->scalar("PRAGMA max_page_count = 1073741823");
            ASSERT_TRUE(full.has_value()) << "out of pages";
            EXPECT_EQ(full->number(), err::DiskFull);
            EXPECT_EQ(full->description(), "No hay suficiente espacio en el disco.");
        }
        std::optional<Error> refused;
        {
            const test::FileSizeLimit limit(0);
            refused = test::errorOf(w.write);
        }
        rollBack();
        ASSERT_TRUE(refused.has_value()) << "the write refused";
        EXPECT_EQ(refused->number(), err::DiskFull);
    }
    EXPECT_EQ(db->scalar("SELECT count(*) FROM T").toInt(), 0);
}

} // namespace
