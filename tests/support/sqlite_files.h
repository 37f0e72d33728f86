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
// (a program that works in it would leave a WAL journal or change its bytes).
void writeOtherProgramsDatabase(const QString& path, const QStringList& moreTables = {});

// A file that a program must refuse to open as the host's database, before
// anything is written into it, and how the program's message tells why
// after "La base de datos '<file>' ".
struct RefusedDatabase {
    const char* name;
    // Writes the file at `path`; `host` is a host's database to start from.
    std::function<void(db::Database& host, const QString& path)> write;
    QString why;
};

// Every kind of file a program refuses as the host's database.
std::vector<RefusedDatabase> refusedDatabases();

} // namespace kvr::test
