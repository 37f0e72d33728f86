#pragma once

#include "db_database.h"

#include <QStringList>
#include <functional>

namespace kvr::test {

// Everything a database holds, in an order that does not depend on the order
// rows were written in: every table with its columns and declared types,
// every index with its columns, every trigger's text, and every table's rows
// (sorted), so two databases compare equal exactly when they hold the same
// schema, the same number of rows and the same data.
QStringList databaseContents(db::Database& db);
// The same without the rows of the tables `leftOut` names (their schema
// stays): a table of many rows that a comparison does not look at is not read.
QStringList databaseContents(db::Database& db,
                             const std::function<bool(const QString& table)>& leftOut);
// The contents of the database file (opened for the time of the reading).
QStringList databaseContents(const QString& path);

// Every stored row of the return of `ruc`: its header, boxes, payments on
// account, every final detail family and every row of its sent copies (the
// order number included), the working tables and the copy of its last save
// that an open return keeps left out. Each row is its table
// and its columns joined by "|"; the header's processing date and its row
// code, which covers the date, read "<hoy>".
QStringList storedRowsOf(db::Database& db, const QString& ruc);

// The first lines that one list has and the other lacks ("-" expected, "+"
// actual), for a readable failure message.
QString firstDifferences(const QStringList& expected, const QStringList& actual, int most = 12);

} // namespace kvr::test
