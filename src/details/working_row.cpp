/*
 * Reads and writes the rows of one working table that belong to a declaration key. Every statement
 * is narrowed by where to document type 6 and the key's identifier, period and form, plus semana=0
 * when semana is set. Each value the caller supplies passes through bound, so it takes its
 * column's type. write tries update and falls back to insert, and both stamp cnumero with the
 * placeholder code.
 */
#include "working_row.h"

#include "db_schema.h"
#include "db_types.h"
#include "error.h"

namespace kvr::details {

// columnsOf reads table_, so table_ must stay declared before columns_ in the class; the column
// list is read once here and reused by every call to bound.
WorkingRows::WorkingRows(db::Database& db, QString table, DeclarationKey key, bool semana)
    : db_(db), table_(std::move(table)), key_(std::move(key)), semana_(semana),
      columns_(db::columnsOf(db, table_)) {}

// Column names match case-insensitively, and the value is converted to the type the table declares
// for that column.
QVariant WorkingRows::bound(const QString& column, const QVariant& value) const {
    for (const db::ColumnInfo& info : columns_) {
        if (info.name.compare(column, Qt::CaseInsensitive) == 0) {
            return db::toColumnValue(info.type, value);
        }
    }
    // A column the table does not have: the original engine's "item not found".
    throw Error(err::ItemNotFound, QStringLiteral("%1.%2").arg(table_, column));
}

// Appends its parameters after whatever params already holds, so a caller whose SQL has earlier
// placeholders must push those values first.
QString WorkingRows::where(const ColumnValues& conditions, db::Params& params) const {
    QString sql =
        QStringLiteral(" WHERE tip_doc_d=6 AND doc_id_d=? AND periodo=? AND formulario=?");
    params.insert(params.end(), {key_.ruc, key_.periodo, key_.formulario});
    if (semana_) {
        sql += QStringLiteral(" AND semana=0");
    }
    for (const ColumnValue& c : conditions) {
        const QVariant value = bound(c.column, c.value);
        // A null condition becomes IS NULL with no parameter, since '=?' bound to NULL matches no
        // row.
        if (value.isNull()) {
            sql += QStringLiteral(" AND %1 IS NULL").arg(db::quoted(c.column));
        } else {
            sql += QStringLiteral(" AND %1=?").arg(db::quoted(c.column));
            params.push_back(value);
        }
    }
    return sql;
}

std::optional<std::vector<ColumnValue>> WorkingRows::find(const ColumnValues& key) const {
    db::Params params;
    const QString sql =
        QStringLiteral("SELECT * FROM %1").arg(db::quoted(table_)) + where(key, params);
    db::Query query = db_.query(sql, params);
    if (!query.next()) {
        return std::nullopt;
    }
    std::vector<ColumnValue> row;
    for (int i = 0; i < query.columnCount(); ++i) {
        row.push_back({query.columnName(i), query.value(i)});
    }
    return row;
}

int WorkingRows::count(const ColumnValues& conditions) const {
    db::Params params;
    const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(db::quoted(table_)) +
                        where(conditions, params);
    return db_.scalar(sql, params).toInt();
}

// Fixed columns come first (the literal 6, the key fields, and semana 0 when set), then the key
// columns, the values and cnumero. names and params grow in step, so with no semana, one key
// column and two values there are 8 names and 8 markers.
void WorkingRows::insert(const ColumnValues& key, const ColumnValues& values) {
    QStringList names{QStringLiteral("tip_doc_d"), QStringLiteral("doc_id_d"),
                      QStringLiteral("periodo"), QStringLiteral("formulario")};
    db::Params params{6, key_.ruc, key_.periodo, key_.formulario};
    if (semana_) {
        names << QStringLiteral("semana");
        params.push_back(0);
    }
    for (const ColumnValues* part : {&key, &values}) {
        for (const ColumnValue& c : *part) {
            names << db::quoted(c.column);
            params.push_back(bound(c.column, c.value));
        }
    }
    names << QStringLiteral("cnumero");
    params.push_back(QString::fromLatin1(kPlaceholderCode));
    const QString marks = QStringList(names.size(), QStringLiteral("?")).join(u',');
    db_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(db::quoted(table_), names.join(u','), marks),
                params);
}

// SET values are pushed before where appends its own, which matches the placeholder order; returns
// true when at least one row was affected.
bool WorkingRows::update(const ColumnValues& key, const ColumnValues& values) {
    QStringList sets;
    db::Params params;
    for (const ColumnValue& c : values) {
        sets << QStringLiteral("%1=?").arg(db::quoted(c.column));
        params.push_back(bound(c.column, c.value));
    }
    sets << QStringLiteral("cnumero=?");
    params.push_back(QString::fromLatin1(kPlaceholderCode));
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2").arg(db::quoted(table_), sets.join(u',')) +
        where(key, params);
    return db_.execute(sql, params) > 0;
}

void WorkingRows::write(const ColumnValues& key, const ColumnValues& values) {
    if (!update(key, values)) {
        insert(key, values);
    }
}

// Returns the deleted count; empty conditions delete every row of the key (only those with
// semana=0 when semana is set).
int WorkingRows::remove(const ColumnValues& conditions) {
    db::Params params;
    const QString sql =
        QStringLiteral("DELETE FROM %1").arg(db::quoted(table_)) + where(conditions, params);
    return db_.execute(sql, params);
}

// Casting to INTEGER compares numerically, so '3' and '10' give 11 rather than following text
// order; with no matching row max is NULL, toInt gives 0 and the result is 1.
int WorkingRows::nextCorrelative(const QString& column, const ColumnValues& conditions) const {
    db::Params params;
    const QString sql = QStringLiteral("SELECT max(CAST(%1 AS INTEGER)) FROM %2")
                            .arg(db::quoted(column), db::quoted(table_)) +
                        where(conditions, params);
    return db_.scalar(sql, params).toInt() + 1;
}

} // namespace kvr::details
