/*
 * Reads and changes table definitions in the SQLite catalog, and records in a kvr_zero_length
 * table which text columns refuse empty strings. Rules that SQLite does not enforce by itself are
 * compiled into BEFORE INSERT and BEFORE UPDATE triggers: no Null in a key column, no empty text
 * where refused, a length limit for sized Text and a 0–255 range for Byte. Each trigger aborts
 * with a message tagged with the error number, table and column. Each shown change to a key or to
 * the zero-length rules ends with regenerateChecks inside its own transaction, so the triggers
 * follow the key index and the metadata. SchemaSnapshot reads every table, key and zero-length
 * column in a few queries and indexes them by upper-cased name.
 */
#include "db_schema.h"

#include "error.h"

#include <algorithm>

namespace kvr::db {

namespace {

void ensureMetadata(Database& db) {
    // IF NOT EXISTS lets this run before any write to the metadata. NOCASE on both columns makes
    // lookups and the primary key ignore case, so one table and column pair cannot be stored twice
    // under different cases.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS kvr_zero_length ("
                              "tabla TEXT NOT NULL COLLATE NOCASE, "
                              "columna TEXT NOT NULL COLLATE NOCASE, "
                              "PRIMARY KEY (tabla, columna))"));
}

bool metadataExists(Database& db) {
    // Readers test this first, so a file without the metadata table refuses nothing instead of
    // failing on a missing table.
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                    "name='kvr_zero_length'"))
               .toInt() > 0;
}

QString keyNameOf(const QString& table, const QString& keyName) {
    // An empty name means the table's own key: table Orders gives PK_Orders.
    return keyName.isEmpty() ? QStringLiteral("PK_") + table : keyName;
}

// Index names are one namespace for the whole file; with a table, only an
// index of that table counts.
bool indexExists(Database& db, const QString& name, const QString& table = QString()) {
    // Without a table, an index of that name on any table counts.
    if (table.isEmpty()) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' "
                                        "AND name = ? COLLATE NOCASE"),
                         {name})
                   .toInt() > 0;
    }
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND "
                                    "name = ? COLLATE NOCASE AND tbl_name = ? COLLATE NOCASE"),
                     {name, table})
               .toInt() > 0;
}

QString sqlLiteral(const QString& text) {
    QString escaped = text;
    // Doubling each quote makes a valid SQL literal: it's becomes 'it''s'.
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

QString raiseWhen(int number, const QString& table, const QString& column,
                  const QString& condition) {
    // The message goes into the trigger as a string literal: number 5, table T and column C give
    // RAISE(ABORT, 'KVR5:T.C'). The WHERE makes the SELECT raise only when the condition holds for
    // the new row.
    return QStringLiteral("SELECT RAISE(ABORT, %1) WHERE %2;")
        .arg(sqlLiteral(QStringLiteral("KVR%1:%2.%3").arg(number).arg(table, column)), condition);
}

QString triggerName(const QString& table, const QString& event) {
    // One fixed name per table and event, so regenerateChecks can drop the old trigger before
    // creating the new one.
    return quoted(QStringLiteral("kvr_check_") + table + u'_' + event);
}

} // namespace

const ColumnInfo* TableSchema::column(const QString& name) const {
    // The first column whose name matches without regard to case; nullptr when none does.
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const ColumnInfo& c) {
        return c.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == columns.end() ? nullptr : &*it;
}

bool TableSchema::refusesZeroLength(const QString& column) const {
    return refusingZeroLength.contains(column, Qt::CaseInsensitive);
}

bool tableExists(Database& db, const QString& table) {
    // NOCASE matches SQLite's own treatment of table names, which ignores case.
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                    "name = ? COLLATE NOCASE"),
                     {table})
               .toInt() > 0;
}

QStringList tableNames(Database& db) {
    QStringList names;
    // Leaves out SQLite's internal tables and the program's kvr_ metadata, sorted by name.
    Query q = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                                      "name NOT LIKE 'sqlite_%' AND name NOT LIKE 'kvr_%' "
                                      "ORDER BY name"));
    while (q.next()) {
        names << q.text(0);
    }
    return names;
}

Columns columnsOf(Database& db, const QString& table) {
    Columns columns;
    Query q = db.query(
        QStringLiteral("SELECT cid, name, type FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (q.next()) {
        ColumnInfo info;
        info.position = q.value(0).toInt();
        info.name = q.text(1);
        info.type = parseDeclaredType(q.text(2), &info.size);
        columns.push_back(info);
    }
    return columns;
}

QStringList keyColumns(Database& db, const QString& table, const QString& keyName) {
    QStringList names;
    Query q = db.query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                       {keyNameOf(table, keyName)});
    while (q.next()) {
        names << q.text(0);
    }
    return names;
}

bool refusesZeroLength(Database& db, const QString& table, const QString& column) {
    // A file without the metadata table has never recorded a refusing column.
    if (!metadataExists(db)) {
        return false;
    }
    return db.scalar(QStringLiteral("SELECT count(*) FROM kvr_zero_length WHERE tabla = ? AND "
                                    "columna = ?"),
                     {table, column})
               .toInt() > 0;
}

std::optional<TableSchema> readTableSchema(Database& db, const QString& table) {
    const QVariant stored = db.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                     "type='table' AND name = ? COLLATE NOCASE"),
                                      {table});
    if (stored.isNull()) {
        return std::nullopt;
    }
    TableSchema schema;
    schema.name = stored.toString();
    schema.columns = columnsOf(db, schema.name);
    // The key is taken only from an index named PK_ plus the table's name.
    if (indexExists(db, keyNameOf(schema.name, {}))) {
        schema.key = keyColumns(db, schema.name);
    }
    if (metadataExists(db)) {
        Query q = db.query(
            QStringLiteral("SELECT columna FROM kvr_zero_length WHERE tabla = ? ORDER BY rowid"),
            {schema.name});
        while (q.next()) {
            schema.refusingZeroLength << q.text(0);
        }
    }
    return schema;
}

void regenerateChecks(Database& db, const QString& table) {
    if (const std::optional<TableSchema> schema = readTableSchema(db, table)) {
        regenerateChecks(db, *schema);
    }
}

void regenerateChecks(Database& db, const TableSchema& table) {
    QStringList checks;
    for (const ColumnInfo& c : table.columns) {
        // NEW refers to the row being inserted or written in the trigger.
        const QString value = QStringLiteral("NEW.") + quoted(c.name);
        if (table.key.contains(c.name, Qt::CaseInsensitive)) {
            checks << raiseWhen(err::NullInKey, table.name, c.name,
                                value + QStringLiteral(" IS NULL"));
        }
        // Covers every text type, while the length check below covers only Text with a declared
        // size.
        if (isTextType(c.type) && table.refusesZeroLength(c.name)) {
            checks << raiseWhen(err::ZeroLength, table.name, c.name,
                                value + QStringLiteral(" = ''"));
        }
        // With size 50, a value of 51 characters aborts the write.
        if (c.type == ColumnType::Text && c.size > 0) {
            checks << raiseWhen(err::FieldTooSmall, table.name, c.name,
                                QStringLiteral("length(%1) > %2").arg(value).arg(c.size));
        }
        if (c.type == ColumnType::Byte) {
            // typeof limits the range test to numbers, so -1 or 256 abort while a text value is
            // left to SQLite.
            checks << raiseWhen(err::NumericOverflow, table.name, c.name,
                                QStringLiteral("typeof(%1) IN ('integer','real') AND (%1 < 0 OR "
                                               "%1 > 255)")
                                    .arg(value));
        }
    }
    // Both events get the same checks. The old trigger is dropped first so the new rules replace
    // it, and with no checks left the triggers are only dropped.
    for (const QString& event : {QStringLiteral("insert"), QStringLiteral("update")}) {
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerName(table.name, event));
        if (!checks.isEmpty()) {
            db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN %4 END")
                           .arg(triggerName(table.name, event), event.toUpper(), quoted(table.name),
                                checks.join(u' ')));
        }
    }
}

void createTable(Database& db, const QString& table, const std::vector<ColumnDef>& columns,
                 ZeroLength zeroLength) {
    QStringList accepting;
    // Allowed lists every column as accepting empty text; otherwise every text column refuses it.
    if (zeroLength == ZeroLength::Allowed) {
        for (const ColumnDef& c : columns) {
            accepting << c.name;
        }
    }
    createTable(db, table, columns, {}, accepting);
}

TableSchema createTable(Database& db, const QString& table, const std::vector<ColumnDef>& columns,
                        const QStringList& key, const QStringList& acceptingZeroLength) {
    TableSchema schema{table, {}, key, {}};
    QStringList definitions;
    for (const ColumnDef& c : columns) {
        // The declared type is parsed back so the returned schema holds what SQLite will later
        // report, size included.
        const QString type = declaredType(c);
        QString definition = quoted(c.name) + u' ' + type;
        ColumnInfo info;
        info.name = c.name;
        info.type = parseDeclaredType(type, &info.size);
        info.position = static_cast<int>(schema.columns.size());
        schema.columns.push_back(info);
        if (isTextType(c.type)) {
            // NOCASE makes comparisons on text columns, and the key index over them, ignore case.
            definition += QStringLiteral(" COLLATE NOCASE");
            if (!acceptingZeroLength.contains(c.name, Qt::CaseInsensitive)) {
                schema.refusingZeroLength << c.name;
            }
        }
        definitions << definition;
    }
    // The table, key index, metadata rows and triggers are all written in this one transaction.
    Transaction transaction(db);
    // SQLite refuses a name that exists in any case, which raises 3010.
    db.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(quoted(table), definitions.join(QStringLiteral(", "))));
    if (!key.isEmpty()) {
        QStringList quotedColumns;
        for (const QString& c : key) {
            quotedColumns << quoted(c);
        }
        // Named PK_ plus the table, the name that readTableSchema and keyColumns look for.
        db.execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                       .arg(quoted(keyNameOf(table, {})), quoted(table),
                            quotedColumns.join(QStringLiteral(", "))));
    }
    if (!schema.refusingZeroLength.isEmpty()) {
        // The metadata table is created only when some column refuses empty text.
        ensureMetadata(db);
        for (const QString& column : std::as_const(schema.refusingZeroLength)) {
            db.execute(QStringLiteral("INSERT OR IGNORE INTO kvr_zero_length VALUES (?, ?)"),
                       {table, column});
        }
    }
    // The schema built here is passed in directly, so the new table is not read back from the
    // catalog.
    regenerateChecks(db, schema);
    transaction.commit();
    return schema;
}

void addKey(Database& db, const QString& table, const QStringList& columns) {
    const QString name = keyNameOf(table, {});
    // Index names are shared across the whole file, so an index of that name on any table blocks
    // the key.
    if (indexExists(db, name)) {
        throw Error(err::KeyExists);
    }
    QStringList quotedColumns;
    QStringList nullTests;
    for (const QString& c : columns) {
        quotedColumns << quoted(c);
        nullTests << quoted(c) + QStringLiteral(" IS NULL");
    }
    Transaction transaction(db);
    // A unique index in SQLite still accepts any number of Nulls, so existing Nulls in the key
    // columns are refused here, and later ones by the trigger.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                      .arg(quoted(table), nullTests.join(QStringLiteral(" OR "))))
            .toInt() > 0) {
        throw Error(err::NullInKey);
    }
    db.execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                   .arg(quoted(name), quoted(table), quotedColumns.join(QStringLiteral(", "))));
    // Reading the schema again picks up the new index, so the key's Null checks join the triggers.
    regenerateChecks(db, table);
    transaction.commit();
}

void dropKey(Database& db, const QString& table, const QString& keyName) {
    const QString name = keyNameOf(table, keyName);
    // Another table's key under the same name ("PrimaryKey") is not this table's to drop.
    if (!indexExists(db, name, table)) {
        throw Error(err::ConstraintMissing);
    }
    Transaction transaction(db);
    db.execute(QStringLiteral("DROP INDEX ") + quoted(name));
    // With the index gone, the reread schema has no key and the Null checks leave the triggers.
    regenerateChecks(db, table);
    transaction.commit();
}

void dropTable(Database& db, const QString& table) {
    // Tested first, so a missing table raises this specific error rather than whatever SQLite
    // reports.
    if (!tableExists(db, table)) {
        throw Error(err::TableNotFoundForDrop,
                    QStringLiteral("La tabla '%1' no existe.").arg(table));
    }
    Transaction transaction(db);
    db.execute(QStringLiteral("DROP TABLE ") + quoted(table));
    // SQLite drops a table's triggers with the table, so only the metadata rows need removing.
    if (metadataExists(db)) {
        db.execute(QStringLiteral("DELETE FROM kvr_zero_length WHERE tabla = ?"), {table});
    }
    transaction.commit();
}

// Returns false for a missing table, a missing column or a non-text column; otherwise true, even
// when the column already had that setting.
bool setZeroLengthRefused(Database& db, const QString& table, const QString& column, bool refused) {
    std::optional<TableSchema> schema = readTableSchema(db, table);
    if (!schema) {
        return false;
    }
    const ColumnInfo* info = schema->column(column);
    if (info == nullptr || !isTextType(info->type)) {
        return false;
    }
    setZeroLengthRefused(db, *schema, {column}, refused);
    return true;
}

QStringList setZeroLengthRefused(Database& db, TableSchema& table, const QStringList& columns,
                                 bool refused) {
    QStringList changed;
    for (const QString& name : columns) {
        const ColumnInfo* c = table.column(name);
        // Skips names that are missing, not text, already in the wanted state, or repeated in
        // another case. The catalog's spelling of each name is what gets collected.
        if (c != nullptr && isTextType(c->type) && table.refusesZeroLength(c->name) != refused &&
            !changed.contains(c->name, Qt::CaseInsensitive)) {
            changed << c->name;
        }
    }
    if (changed.isEmpty()) {
        return changed;
    }
    // Changes are made on a copy, so the caller's schema is replaced only after the commit
    // succeeds.
    TableSchema updated = table;
    if (refused) {
        updated.refusingZeroLength += changed;
    } else {
        updated.refusingZeroLength.removeIf(
            [&](const QString& c) { return changed.contains(c, Qt::CaseInsensitive); });
    }
    Transaction transaction(db);
    // Also needed when removing, so that the DELETE below has a table to run against.
    ensureMetadata(db);
    for (const QString& column : std::as_const(changed)) {
        if (refused) {
            db.execute(QStringLiteral("INSERT OR IGNORE INTO kvr_zero_length VALUES (?, ?)"),
                       {table.name, column});
        } else {
            db.execute(
                QStringLiteral("DELETE FROM kvr_zero_length WHERE tabla = ? AND columna = ?"),
                {table.name, column});
        }
    }
    regenerateChecks(db, updated);
    transaction.commit();
    table = std::move(updated);
    return changed;
}

// ---- SchemaSnapshot ----

SchemaSnapshot SchemaSnapshot::read(Database& db) {
    SchemaSnapshot snapshot;
    {
        // One join over every table's columns. Upper-cased names key the map, and ESCAPE makes the
        // underscore in sqlite_ literal. Each position is counted per table.
        Query q = db.query(QStringLiteral(
            "SELECT m.name, p.name, p.type FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "ORDER BY m.name, p.cid"));
        while (q.next()) {
            TableSchema& table = snapshot.tables_[q.text(0).toUpper()];
            table.name = q.text(0);
            ColumnInfo info;
            info.name = q.text(1);
            info.type = parseDeclaredType(q.text(2), &info.size);
            info.position = static_cast<int>(table.columns.size());
            table.columns.push_back(info);
        }
    }
    {
        Query q = db.query(QStringLiteral(
            "SELECT m.tbl_name, i.name FROM sqlite_master AS m, pragma_index_info(m.name) AS i "
            "WHERE m.type = 'index' AND m.name = ('PK_' || m.tbl_name) COLLATE NOCASE "
            "ORDER BY m.tbl_name, i.seqno"));
        while (q.next()) {
            if (const auto it = snapshot.tables_.find(q.text(0).toUpper());
                it != snapshot.tables_.end()) {
                it->second.key << q.text(1);
            }
        }
    }
    // The snapshot's own table list tells whether the metadata table exists, so no extra catalog
    // query is needed.
    if (snapshot.hasTable(QStringLiteral("kvr_zero_length"))) {
        Query q =
            db.query(QStringLiteral("SELECT tabla, columna FROM kvr_zero_length ORDER BY rowid"));
        while (q.next()) {
            if (const auto it = snapshot.tables_.find(q.text(0).toUpper());
                it != snapshot.tables_.end()) {
                it->second.refusingZeroLength << q.text(1);
            }
        }
    }
    return snapshot;
}

const TableSchema* SchemaSnapshot::table(const QString& name) const {
    // Keys are upper-cased, so a lookup ignores case.
    const auto it = tables_.find(name.toUpper());
    return it == tables_.end() ? nullptr : &it->second;
}

void SchemaSnapshot::record(TableSchema table) {
    QString key = table.name.toUpper();
    // Replaces any entry stored under the same name in a different case.
    tables_[std::move(key)] = std::move(table);
}

void SchemaSnapshot::forget(const QString& name) {
    tables_.erase(name.toUpper());
}

} // namespace kvr::db
