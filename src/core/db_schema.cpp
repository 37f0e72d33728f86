#include "db_schema.h"

#include "error.h"

#include <algorithm>

namespace kvr::db {

namespace {

void ensureMetadata(Database& db) {
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS kvr_zero_length ("
                              "tabla TEXT NOT NULL COLLATE NOCASE, "
                              "columna TEXT NOT NULL COLLATE NOCASE, "
                              "PRIMARY KEY (tabla, columna))"));
}

bool metadataExists(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                    "name='kvr_zero_length'"))
               .toInt() > 0;
}

QString keyNameOf(const QString& table, const QString& keyName) {
    return keyName.isEmpty() ? QStringLiteral("PK_") + table : keyName;
}

bool indexExists(Database& db, const QString& name) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND "
                                    "name = ? COLLATE NOCASE"),
                     {name})
               .toInt() > 0;
}

QString sqlLiteral(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

QString raiseWhen(int number, const QString& table, const QString& column,
                  const QString& condition) {
    return QStringLiteral("SELECT RAISE(ABORT, %1) WHERE %2;")
        .arg(sqlLiteral(QStringLiteral("KVR%1:%2.%3").arg(number).arg(table, column)), condition);
}

QString triggerName(const QString& table, const QString& event) {
    return quoted(QStringLiteral("kvr_check_") + table + u'_' + event);
}

} // namespace

bool tableExists(Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                    "name = ? COLLATE NOCASE"),
                     {table})
               .toInt() > 0;
}

QStringList tableNames(Database& db) {
    QStringList names;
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
    if (!metadataExists(db)) {
        return false;
    }
    return db.scalar(QStringLiteral("SELECT count(*) FROM kvr_zero_length WHERE tabla = ? AND "
                                    "columna = ?"),
                     {table, column})
               .toInt() > 0;
}

void regenerateChecks(Database& db, const QString& table) {
    const Columns columns = columnsOf(db, table);
    QStringList keys;
    if (indexExists(db, keyNameOf(table, {}))) {
        keys = keyColumns(db, table);
    }
    QStringList checks;
    for (const ColumnInfo& c : columns) {
        const QString value = QStringLiteral("NEW.") + quoted(c.name);
        if (keys.contains(c.name, Qt::CaseInsensitive)) {
            checks << raiseWhen(err::NullInKey, table, c.name, value + QStringLiteral(" IS NULL"));
        }
        if (isTextType(c.type) && refusesZeroLength(db, table, c.name)) {
            checks << raiseWhen(err::ZeroLength, table, c.name, value + QStringLiteral(" = ''"));
        }
        if (c.type == ColumnType::Text && c.size > 0) {
            checks << raiseWhen(err::FieldTooSmall, table, c.name,
                                QStringLiteral("length(%1) > %2").arg(value).arg(c.size));
        }
        if (c.type == ColumnType::Byte) {
            checks << raiseWhen(err::NumericOverflow, table, c.name,
                                QStringLiteral("typeof(%1) IN ('integer','real') AND (%1 < 0 OR "
                                               "%1 > 255)")
                                    .arg(value));
        }
    }
    for (const QString& event : {QStringLiteral("insert"), QStringLiteral("update")}) {
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerName(table, event));
        if (!checks.isEmpty()) {
            db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN %4 END")
                           .arg(triggerName(table, event), event.toUpper(), quoted(table),
                                checks.join(u' ')));
        }
    }
}

void createTable(Database& db, const QString& table, const std::vector<ColumnDef>& columns,
                 ZeroLength zeroLength) {
    if (tableExists(db, table)) {
        throw Error(err::TableExists, QStringLiteral("La tabla '%1' ya existe.").arg(table));
    }
    QStringList definitions;
    for (const ColumnDef& c : columns) {
        QString definition = quoted(c.name) + u' ' + declaredType(c);
        if (isTextType(c.type)) {
            definition += QStringLiteral(" COLLATE NOCASE");
        }
        definitions << definition;
    }
    Transaction transaction(db);
    db.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(quoted(table), definitions.join(QStringLiteral(", "))));
    if (zeroLength == ZeroLength::Refused) {
        ensureMetadata(db);
        for (const ColumnDef& c : columns) {
            if (isTextType(c.type)) {
                db.execute(QStringLiteral("INSERT OR IGNORE INTO kvr_zero_length VALUES (?, ?)"),
                           {table, c.name});
            }
        }
    }
    regenerateChecks(db, table);
    transaction.commit();
}

void addKey(Database& db, const QString& table, const QStringList& columns) {
    const QString name = keyNameOf(table, {});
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
    if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                      .arg(quoted(table), nullTests.join(QStringLiteral(" OR "))))
            .toInt() > 0) {
        throw Error(err::NullInKey);
    }
    db.execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                   .arg(quoted(name), quoted(table), quotedColumns.join(QStringLiteral(", "))));
    regenerateChecks(db, table);
    transaction.commit();
}

void dropKey(Database& db, const QString& table, const QString& keyName) {
    const QString name = keyNameOf(table, keyName);
    if (!indexExists(db, name)) {
        throw Error(err::ConstraintMissing);
    }
    Transaction transaction(db);
    db.execute(QStringLiteral("DROP INDEX ") + quoted(name));
    regenerateChecks(db, table);
    transaction.commit();
}

void dropTable(Database& db, const QString& table) {
    if (!tableExists(db, table)) {
        throw Error(err::TableNotFoundForDrop,
                    QStringLiteral("La tabla '%1' no existe.").arg(table));
    }
    Transaction transaction(db);
    db.execute(QStringLiteral("DROP TABLE ") + quoted(table));
    if (metadataExists(db)) {
        db.execute(QStringLiteral("DELETE FROM kvr_zero_length WHERE tabla = ?"), {table});
    }
    transaction.commit();
}

bool setZeroLengthRefused(Database& db, const QString& table, const QString& column, bool refused) {
    const Columns columns = columnsOf(db, table);
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const ColumnInfo& c) {
        return c.name.compare(column, Qt::CaseInsensitive) == 0;
    });
    if (it == columns.end() || !isTextType(it->type)) {
        return false;
    }
    Transaction transaction(db);
    ensureMetadata(db);
    if (refused) {
        db.execute(QStringLiteral("INSERT OR IGNORE INTO kvr_zero_length VALUES (?, ?)"),
                   {table, it->name});
    } else {
        db.execute(QStringLiteral("DELETE FROM kvr_zero_length WHERE tabla = ? AND columna = ?"),
                   {table, it->name});
    }
    regenerateChecks(db, table);
    transaction.commit();
    return true;
}

} // namespace kvr::db
