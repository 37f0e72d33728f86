#pragma once

#include "db_database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// SQLite files that a program must refuse to work in.
namespace kvr::test {

// Another program's SQLite database at `path`: one table of its own with a
// few rows and the empty tables `moreTables`, in the rollback journal, closed
// (a program that works in it would change its bytes or leave a journal).
void writeOtherProgramsDatabase(const QString& path, const QStringList& moreTables = {});

// Overwrites the first page of `table` (its only page while it holds a few
// rows) in the database file at `path` with bytes that are no page of a
// database, as a failing disk leaves it. The WAL journal is folded into the
// file first, so the damaged page is the one every reader meets.
void damageFirstPageOf(const QString& path, const QString& table);

// A copy of the database `db` at `path` with the first page of `table` damaged.
void writeDamagedCopy(db::Database& db, const QString& path, const QString& table);

// A file that a program must refuse to open as the host's database, before
// anything is written into it, and how the program's message tells why
// after "La base de datos '<file>' ".
struct RefusedDatabase {
    const char* name;
    // Writes the file at `path`; `host` is a host's database to start from.
    std::function<void(db::Database& host, const QString& path)> write;
    QString why;
};

// Every kind of file a program refuses as the host's database: another
// program's, and the host's with a damaged page.
std::vector<RefusedDatabase> refusedDatabases();

// A DBName of NOVRA.INI that names no database file in the folder `folder`
// (with its final "/"), and the message every program refuses it with.
struct RefusedDatabaseName {
    const char* dbName;
    QString text;
};

// No DBName at all, and the name of a folder ("carpeta", made in `folder`).
std::vector<RefusedDatabaseName> refusedDatabaseNames(const QString& folder);

} // namespace kvr::test
