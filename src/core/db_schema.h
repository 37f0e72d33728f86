#pragma once

#include "db_database.h"
#include "db_types.h"

#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// Schema helpers that behave as the original engine's data definition did:
// tables with declared column types, a primary key as the unique index
// "PK_<table>" with key columns that refuse Null, a per-column refusal of
// zero-length text, and triggers generated from all of that so every write
// path (row buffers and plain statements alike) is checked.
namespace kvr::db {

enum class ZeroLength { Refused, Allowed };

// What the checks of a table are made from: its columns in order, the columns
// of its key "PK_<table>" (empty when it has none) and the text columns that
// refuse "".
struct TableSchema {
    QString name;
    Columns columns;
    QStringList key;
    QStringList refusingZeroLength;

    const ColumnInfo* column(const QString& name) const; // without regard to case
    bool refusesZeroLength(const QString& column) const;
};

// Creates the table with its columns in the given order; text columns compare
// without regard to case. New text columns refuse "" unless told otherwise, as
// the original's data definition made them. Raises 3010 when the table exists.
void createTable(Database& db, const QString& table, const std::vector<ColumnDef>& columns,
                 ZeroLength zeroLength = ZeroLength::Refused);

// Creates the table, its key "PK_<table>" (none when `key` is empty) and its
// zero-length settings in one transaction: the text columns named in
// `acceptingZeroLength` accept "", the other text columns refuse it (names that
// are not text columns of the table are passed over). The checks are generated
// once. Raises 3010 when the table exists. Returns what the table is now.
TableSchema createTable(Database& db, const QString& table, const std::vector<ColumnDef>& columns,
                        const QStringList& key, const QStringList& acceptingZeroLength);

// Adds the key "PK_<table>" on the columns. Raises 3283 when the table has it
// already, 3058 when a key column holds Null and 3022 when rows share a key.
void addKey(Database& db, const QString& table, const QStringList& columns);
// Drops the named key ("PK_<table>" by default); raises 3371 when the table
// has no index of that name (another table's index of that name stays).
void dropKey(Database& db, const QString& table, const QString& keyName = QString());
// Raises 3376 when the table does not exist.
void dropTable(Database& db, const QString& table);

// Switches whether a text column refuses "". False (and nothing changes) when
// the table has no such text column.
bool setZeroLengthRefused(Database& db, const QString& table, const QString& column, bool refused);
bool refusesZeroLength(Database& db, const QString& table, const QString& column);
// The same for several columns of a table already described: only the text
// columns whose setting changes are written, and the checks are generated once
// (nothing is written when nothing changes). `table` is brought up to date.
// Returns the columns that changed, spelt as the table spells them.
QStringList setZeroLengthRefused(Database& db, TableSchema& table, const QStringList& columns,
                                 bool refused);

// Introspection; table names are matched without regard to case.
bool tableExists(Database& db, const QString& table);
QStringList tableNames(Database& db);
Columns columnsOf(Database& db, const QString& table);
QStringList keyColumns(Database& db, const QString& table, const QString& keyName = QString());

// What a table is now, read from the database; none when it does not exist.
std::optional<TableSchema> readTableSchema(Database& db, const QString& table);

// Rebuilds the checking triggers of a table from its schema and settings.
void regenerateChecks(Database& db, const QString& table);
// The same from a description of the table, without reading the schema.
void regenerateChecks(Database& db, const TableSchema& table);

// Every table of a database as it stood when read, for a program that consults
// many of them: one read of the schema instead of lookups table by table and
// column by column. Whoever changes a table through the functions above records
// the result here (after the change is committed) so the snapshot stays true.
class SchemaSnapshot {
public:
    static SchemaSnapshot read(Database& db);

    // Names are matched without regard to case; null when the table is missing.
    const TableSchema* table(const QString& name) const;
    bool hasTable(const QString& name) const { return table(name) != nullptr; }
    void record(TableSchema table);
    void forget(const QString& name);
    std::size_t size() const { return tables_.size(); }

private:
    std::map<QString, TableSchema> tables_; // by upper-case name
};

} // namespace kvr::db
