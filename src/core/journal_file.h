#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

struct sqlite3;

// The rollback journal SQLite keeps beside a database file while a write
// transaction runs, and the first page of the database file: what each tells
// of the other after a commit was cut short.
namespace kvr::db {

// The fields of a database file's first page that a commit changes.
struct FirstPage {
    quint32 pageSize = 0;
    // Raised by one by every commit, as it writes the page.
    quint32 changeCounter = 0;
    // The number each write transaction marks the file with (see
    // markTransaction); 0 in a file no transaction of this system marked.
    quint32 mark = 0;
};

// The fields of the page `bytes` begins with; nothing when it is no
// database's first page.
std::optional<FirstPage> firstPageOf(QByteArrayView bytes);

// A page of the database as the journal keeps it: as it was before the
// transaction.
struct JournaledPage {
    quint32 number = 0; // from 1
    QByteArray bytes;
};

// A journal as SQLite plays it back after a program was cut short.
struct Journal {
    // The random number SQLite wrote in the journal's first header as the
    // transaction began writing.
    quint32 nonce = 0;
    quint32 pageSize = 0;
    // How many pages the database held before the transaction.
    quint32 originalPages = 0;
    // The pages it keeps, in the order SQLite plays them back, up to the
    // first record that is not whole or whose checksum is wrong (where the
    // playback ends).
    std::vector<JournaledPage> pages;

    // The database's first page as it was before the transaction, where the
    // journal holds it whole.
    std::optional<QByteArray> originalFirstPage() const;
};

// The journal at `path`, read as SQLite reads it when it plays one back;
// nothing when SQLite would not play it (no journal there, one never made
// whole: its header not yet written out, or anything but a regular file,
// which is never opened). Its records are read within the journal's own
// size.
std::optional<Journal> readJournal(const QString& path);

// Marks the database of `handle`, inside its write transaction and before
// anything else is written, with the nonce of the transaction's journal:
// the first page then goes into the journal before any other, and, once the
// commit writes it, it names the journal that can undo the commit. SQLite's
// result code: SQLITE_OK, or why the write was refused, as the next write
// would be.
int markTransaction(sqlite3* handle);

// The mark the transaction of `handle` gave the file, as the connection
// sees the first page now.
std::optional<quint32> markSeenBy(sqlite3* handle);

} // namespace kvr::db
