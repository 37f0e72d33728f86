#pragma once

#include "db_types.h"
#include "error.h"
#include "file_identity.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The database layer over SQLite: one connection to the shared database file,
// statements with bound parameters, cursors that read columns by name or by
// position, and transactions. Every failure raises kvr::Error with the number
// the original engine gave it (3051 locked, 3022 duplicate key, ...).
namespace kvr::db {

using Params = std::vector<QVariant>;

// How SQLite holds a value of a row.
enum class Stored { Null, Integer, Real, Text, Blob };

class Database;
class TableLayout;
class WriteWatch;
struct StatementCache;

// A prepared statement; parameters are "?" placeholders numbered from 1.
class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    void bind(int index, const QVariant& value);
    void bindAll(const Params& params);
    // Runs one step; true while a row is available.
    bool step();
    // Ready to run again, every parameter unbound (NULL).
    void reset();
    // Ready to run again for a caller that binds every parameter anew: each
    // old value is released as its new one is bound, not in a pass of its own.
    void resetForRebinding();

    int columnCount() const;
    QString columnName(int index) const;
    // The type a result column's table declares for it ("TEXT(40)"); "" for
    // a column computed by the query.
    QString declaredType(int index) const;
    QVariant column(int index) const;

    // A column of the current row as SQLite holds it, without conversion:
    // its kind, then its number, its text in UTF-8 or its bytes, read as the
    // kind it has; the bytes are valid until the next step.
    Stored stored(int index) const;
    qint64 integer(int index) const;
    double real(int index) const;
    QByteArrayView utf8(int index) const;
    QByteArrayView blob(int index) const;

private:
    friend class Query;
    friend class Database;
    // A statement of a script, prepared by the script's run and finalized
    // when done.
    Statement(Database& db, sqlite3_stmt* prepared);
    bool stepOnce();
    Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    // Where the statement goes back when done; gone with its database.
    std::weak_ptr<StatementCache> cache_;
};

// A forward cursor over the rows of a query.
class Query {
public:
    Query(Database& db, const QString& sql, const Params& params = {});

    // Moves to the next row; false after the last one.
    bool next();

    int columnCount() const { return stmt_.columnCount(); }
    QString columnName(int index) const { return stmt_.columnName(index); }
    QString declaredType(int index) const { return stmt_.declaredType(index); }
    // Column index by name without regard to case; -1 when missing.
    int indexOf(const QString& name) const;

    QVariant value(int index) const { return stmt_.column(index); }
    // The value as SQLite holds it (see Statement::stored).
    Stored stored(int index) const { return stmt_.stored(index); }
    qint64 integer(int index) const { return stmt_.integer(index); }
    double real(int index) const { return stmt_.real(index); }
    QByteArrayView utf8(int index) const { return stmt_.utf8(index); }
    QByteArrayView blob(int index) const { return stmt_.blob(index); }
    // Raises Error 3265 for a name the query does not have.
    QVariant value(const QString& name) const;
    // The value as text: "" for Null, numbers as CStr writes them.
    QString text(int index) const;
    QString text(const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }

private:
    Statement stmt_;
    QStringList names_;
};

struct OpenOptions {
    int busyTimeoutMs = 4000;
    // What the file must be before anything is written into it, its journal
    // mode included; both read only: the tables it must hold, and whether it
    // must pass SQLite's quick check (a damaged page anywhere in the file).
    QStringList requiredTables{};
    bool quickCheck = false;
};

class Database {
public:
    // Opens an existing database file for reading and writing (never creates
    // one), keeps its journal in the file's own keeping (a rollback journal: a
    // commit is written into the file itself) and checks that the file can be
    // locked for writing. A missing file raises 3024; a file that is empty or
    // not a database, 3343; one without a table that the options require,
    // 3343; a database file that cannot be read whole (cut short, its schema
    // damaged) or that fails the quick check the options ask for, 3049, with
    // the advice to restore it, and so does one beside which a commit cut
    // short left a journal written for another file, or one that does not
    // tell (interrupted_commit.h; nothing is written into any of these); a
    // file held by another program, or that the user may not read or write,
    // 3051.
    static std::unique_ptr<Database> open(const QString& path, const OpenOptions& options = {});
    // Creates an empty database file (for the host's installation and test fixtures).
    static std::unique_ptr<Database> create(const QString& path, const OpenOptions& options = {});
    // A copy of the whole database in memory, as this connection reads it
    // now: what is written into the copy stays there, and the file is not
    // touched. Named by the file's path.
    std::unique_ptr<Database> snapshot();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    // Where the file this connection opened is now: still at its path, gone
    // from it (moved, renamed or deleted: nothing is at the path), or
    // replaced (the path leads to another file).
    enum class Whereabouts { AtPath, Moved, Replaced };
    Whereabouts whereabouts() const;
    // Whether the path still leads to the file this connection opened.
    bool isStillAtPath() const { return whereabouts() == Whereabouts::AtPath; }
    // Raises 3024, naming the path, when the path no longer leads to the file
    // this connection opened (moved, renamed or replaced since): SQLite
    // writes on into the file it opened, wherever it went, but would keep the
    // journal of a commit under the old name. The message tells a file moved
    // away (put it back) from one replaced by another (start again on it).
    void checkStillAtPath() const;
    // Raises 3024 when the path no longer leads to the file a commit has just
    // gone into: the commit is in the file that was moved or replaced, not
    // in the one the path leads to, and the message says so.
    void checkCommittedAtPath() const;

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const Params& params = {});
    // Runs several statements without parameters.
    void executeScript(const QString& sql);
    Query query(const QString& sql, const Params& params = {});
    // The first column of the first row; Null when there is none.
    QVariant scalar(const QString& sql, const Params& params = {});

    bool inTransaction() const;
    // The version of the schema: it changes with every table, index or
    // trigger created, altered or dropped, by this connection or another.
    int schemaVersion();
    // A name for the next savepoint of this connection.
    QString nextSavepointName() { return QStringLiteral("kvr_sp_%1").arg(++savepoints_); }
    sqlite3* handle() const { return db_; }

    // Raises the kvr::Error that matches SQLite's result code and message.
    // Raises the error of a failed call; `systemError` is the system's error
    // seen right after it (0 when none was looked at).
    [[noreturn]] void raise(int resultCode, int systemError = 0) const;
    // Raises 3049, naming the file, when SQLite's quick check finds a damaged
    // page anywhere in it (reading only; inside a transaction, the file as
    // this connection would commit it).
    void checkIntact();
    // The same check, run only when another connection has committed since
    // this one last found the file intact: this connection's own writes are
    // SQLite's, and a whole-file check costs as much as a save.
    void checkIntactSinceOthersWrote();

private:
    friend class Statement;
    friend class TableLayout;
    friend class WriteWatch;
    Database(sqlite3* handle, QString path);
    Error notAtPathError() const;
    Error committedAwayError() const;
    // The kvr::Error of a failed call, told by its cause where this
    // connection knows it: a file no longer at its path, a folder in which
    // no journal can be made.
    Error failure(int resultCode, const QString& message, int systemError) const;
    static std::unique_ptr<Database> openWith(const QString& path, int flags,
                                              const OpenOptions& options);
    sqlite3* db_;
    QString path_;
    int savepoints_ = 0;
    // Prepared statements kept for their next run: the calculations run the
    // same few queries hundreds of times, and preparing a statement costs
    // more than running it.
    std::shared_ptr<StatementCache> cache_;
    // The layouts of the tables read so far, each with the schema version it
    // was read under: a save writes box after box into the same tables.
    struct KnownLayout {
        int schemaVersion = 0;
        std::shared_ptr<const TableLayout> layout;
    };
    QHash<QString, KnownLayout> layouts_;
    // PRAGMA data_version when the file last passed the quick check.
    std::optional<qint64> intactAtVersion_;
    // The file opened.
    std::optional<FileIdentity> identity_;
    qint64 dataVersion();

    // Every write goes into a transaction that marks the file first
    // (journal_file.h), so that the journal of a commit cut short tells
    // which file it was written for. A write run outside a transaction runs
    // in one of its own.
    void markBeforeWrite();
    // The mark this connection's transaction gave the file; none outside a
    // transaction, or before its first write.
    std::optional<quint32> mark_;
    // A savepoint was rolled back since the mark was made, perhaps the mark
    // with it.
    bool markMayBeUndone_ = false;
    friend class Transaction;

    // What runs before a statement writes: the mark, then the watch.
    void beforeWrite(sqlite3_stmt* stmt);
    // The tables a statement writes, as SQLite tells them while preparing
    // its text (kept by text).
    const QStringList& tablesWrittenBy(sqlite3_stmt* stmt);
    static int noteWrites(void* connection, int action, const char* table, const char* column,
                          const char* database, const char* trigger);
    std::vector<WriteWatch*> watches_;
    QHash<QByteArray, QStringList> writtenBy_;
    QStringList* noting_ = nullptr; // where the tables written go while a text is prepared
    // A copy in memory (snapshot()): no file whose whereabouts could change.
    bool inMemory_ = false;
};

// One transaction: rolled back when destroyed without commit(). Inside another
// transaction it becomes a savepoint, so commands can nest. Every command
// that writes commits here, so here it is told done only when its commit is
// in the file still at the database's path: a file moved or replaced while
// the command wrote is refused before the commit (3024, rolled back), and
// one taken away while the commit wrote it after (3024, the commit in the
// file that went away).
class Transaction {
public:
    enum class Kind { Deferred, Immediate };
    explicit Transaction(Database& db, Kind kind = Kind::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Whether the commit of this outer transaction went into the file, even
    // when that file was then found moved or replaced (commit() raised
    // 3024): what it wrote is in the file that went, which the user may put
    // back. False for a savepoint, whose release lands nothing by itself.
    bool landed() const { return landed_; }

private:
    Database& db_;
    QString savepoint_; // empty for an outer transaction
    bool active_ = true;
    bool landed_ = false;
};

// Whether two column or table names are the same without regard to case, as
// QString::compare(..., Qt::CaseInsensitive) finds them; names of plain ASCII
// letters are compared without folding every character.
bool sameName(QStringView a, QStringView b);

// A name quoted for SQL ("CAB" -> "\"CAB\"").
QString quoted(const QString& name);

} // namespace kvr::db
