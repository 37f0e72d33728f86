#pragma once

#include "db_database.h"
#include "db_types.h"

#include <QStringList>
#include <vector>

// Schema helpers that behave as the original engine's data definition did:
// tables with declared column types, a primary key as the unique index
// "PK_<table>" with key columns that refuse Null, a per-column refusal of
// zero-length text, and triggers generated from all of that so every write
// path (row buffers and plain statements alike) is checked.
namespace kvr::db {

enum class ZeroLength { Refused, Allowed };

// Creates the table with its columns in the given order; text columns compare
// without regard to case. New text columns refuse "" unless told otherwise, as
// the original's data definition made them. Raises 3010 when the table exists.
void createTable(Database& db, const QString& table, const std::vector<ColumnDef>& columns,
                 ZeroLength zeroLength = ZeroLength::Refused);

// Adds the key "PK_<table>" on the columns. Raises 3283 when the table has it
// already, 3058 when a key column holds Null and 3022 when rows share a key.
void addKey(Database& db, const QString& table, const QStringList& columns);
// Drops the named key ("PK_<table>" by default); raises 3371 when it is absent.
void dropKey(Database& db, const QString& table, const QString& keyName = QString());
// Raises 3376 when the table does not exist.
void dropTable(Database& db, const QString& table);

// Switches whether a text column refuses "". False (and nothing changes) when
// the table has no such text column.
bool setZeroLengthRefused(Database& db, const QString& table, const QString& column, bool refused);
bool refusesZeroLength(Database& db, const QString& table, const QString& column);

// Introspection; table names are matched without regard to case.
bool tableExists(Database& db, const QString& table);
QStringList tableNames(Database& db);
Columns columnsOf(Database& db, const QString& table);
QStringList keyColumns(Database& db, const QString& table, const QString& keyName = QString());

// Rebuilds the checking triggers of a table from its schema and settings.
void regenerateChecks(Database& db, const QString& table);

} // namespace kvr::db
