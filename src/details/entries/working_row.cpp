/*
 * Builds and runs the SQL for one table's working rows, with every statement limited to the
 * current return. where() passes the declaration key plus the caller's conditions through
 * db::whereClause, using the writer's column layout, and fills the bound parameters. find, count,
 * remove and nextCorrelative add that clause to their own SELECT or DELETE. write tries update
 * first and inserts only when no row matched; both stamp cnumero with kWorkingRowCode.
 */
#include "working_row.h"

#include "row_control_code.h"

namespace kvr::details {

WorkingRows::WorkingRows(db::Database& db, QString table, DeclarationKey key, bool semana)
    : db_(db), table_(std::move(table)), key_(std::move(key)), semana_(semana),
      writer_(db, table_) {}

ColumnValues WorkingRows::declarationKey() const {
    ColumnValues columns{{QStringLiteral("tip_doc_d"), 6},
                         {QStringLiteral("doc_id_d"), key_.ruc},
                         {QStringLiteral("periodo"), key_.periodo},
                         {QStringLiteral("formulario"), key_.formulario}};
    // The semana column is added, fixed at 0, only when the table was declared with it.
    if (semana_) {
        columns.push_back({QStringLiteral("semana"), 0});
    }
    return columns;
}

ColumnValues WorkingRows::keyAnd(const ColumnValues& more) const {
    ColumnValues columns = declarationKey();
    // The declaration columns come first and the caller's conditions follow, so the WHERE clause
    // and an inserted row list the return's key before the detail key.
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

QString WorkingRows::where(const ColumnValues& conditions, db::Params& params) const {
    return db::whereClause(writer_.layout(), keyAnd(conditions), params);
}

std::optional<std::vector<ColumnValue>> WorkingRows::find(const ColumnValues& key) const {
    db::Params params;
    const QString sql =
        QStringLiteral("SELECT * FROM %1").arg(db::quoted(table_)) + where(key, params);
    db::Query query = db_.query(sql, params);
    // Only the first matching row is read; any further matches are ignored.
    if (!query.next()) {
        return std::nullopt;
    }
    std::vector<ColumnValue> row;
    for (int i = 0; i < query.columnCount(); ++i) {
        // Each value is stored under the column name the query reports.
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

bool WorkingRows::update(const ColumnValues& key, const ColumnValues& values) {
    ColumnValues changed = values;
    changed.push_back({QStringLiteral("cnumero"), kWorkingRowCode});
    // An update that changes no row returns false. write relies on this to fall back to an insert.
    return writer_.update(changed, keyAnd(key)) > 0;
}

void WorkingRows::write(const ColumnValues& key, const ColumnValues& values) {
    if (update(key, values)) {
        return;
    }
    // A new row gets the declaration key, then the detail key, then the values, then cnumero.
    ColumnValues row = keyAnd(key);
    row.insert(row.end(), values.begin(), values.end());
    row.push_back({QStringLiteral("cnumero"), kWorkingRowCode});
    writer_.insert(row);
}

int WorkingRows::remove(const ColumnValues& conditions) {
    db::Params params;
    const QString sql =
        QStringLiteral("DELETE FROM %1").arg(db::quoted(table_)) + where(conditions, params);
    return db_.execute(sql, params);
}

int WorkingRows::nextCorrelative(const QString& column, const ColumnValues& conditions) const {
    db::Params params;
    const QString sql = QStringLiteral("SELECT max(CAST(%1 AS INTEGER)) FROM %2")
                            .arg(db::quoted(column), db::quoted(table_)) +
                        where(conditions, params);
    // An empty match gives a null max, which toInt turns into 0, so the result is 1. A highest
    // value of 7 gives 8. The CAST makes the comparison numeric when the column holds text.
    return db_.scalar(sql, params).toInt() + 1;
}

} // namespace kvr::details
