/*
 * Builds the SQL clause and the bound values that pick a printed return's rows, and chooses the
 * database a print-out reads from. from and keyValues must stay in step: each "?" in from matches,
 * in order, a value from keyValues, and both add the correl only for a sent return. rows and count
 * append the extra clause's values after the key values.
 */
#include "printed_return.h"

#include "vb_text.h"

namespace kvr {

QString PrintedReturn::table(const QString& finalTable) const {
    return historico ? QStringLiteral("H") + finalTable : finalTable;
}

QString PrintedReturn::from(const QString& finalTable) const {
    QString sql = QStringLiteral("FROM %1 WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? "
                                 "AND FORMULARIO = ?")
                      .arg(table(finalTable));
    if (historico) {
        sql += QStringLiteral(" AND CORREL = ?");
    }
    return sql;
}

db::Params PrintedReturn::keyValues() const {
    db::Params values{vb::Trim(ruc), periodo, formulario};
    // Pushed last to match the " AND CORREL = ?" that from appends last.
    if (historico) {
        values.push_back(correl);
    }
    return values;
}

db::Query PrintedReturn::rows(db::Database& db, const QString& finalTable, const QString& extra,
                              const db::Params& extraValues) const {
    db::Params values = keyValues();
    values.insert(values.end(), extraValues.begin(), extraValues.end());
    return db.query(QStringLiteral("SELECT * ") + from(finalTable) + extra, values);
}

int PrintedReturn::count(db::Database& db, const QString& finalTable, const QString& extra,
                         const db::Params& extraValues) const {
    db::Params values = keyValues();
    values.insert(values.end(), extraValues.begin(), extraValues.end());
    return db.scalar(QStringLiteral("SELECT count(*) ") + from(finalTable) + extra, values).toInt();
}

ReturnSource::ReturnSource(db::Database& db, const PrintedReturn& printed) : db_(db) {
    // A sent return opens no reading, so db() falls back to the database passed in.
    if (!printed.historico) {
        reading_.emplace(db, vb::Trim(printed.ruc), printed.periodo, printed.formulario);
    }
}

} // namespace kvr
