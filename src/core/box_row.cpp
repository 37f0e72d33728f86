#include "box_row.h"

#include "row_control_code.h"

namespace kvr {

namespace {

QString tableOf(const BoxRowKey& key) {
    return key.correl ? QStringLiteral("HDET") : QStringLiteral("DET");
}

// The key columns of the box's row, in the order they are looked for.
db::ColumnValues keyColumns(const BoxRowKey& key) {
    db::ColumnValues columns{{QStringLiteral("DOC_ID_D"), key.ruc},
                             {QStringLiteral("TIP_DOC_D"), 6},
                             {QStringLiteral("PERIODO"), key.periodo},
                             {QStringLiteral("FORMULARIO"), key.formulario}};
    if (key.correl) {
        columns.push_back({QStringLiteral("CORREL"), *key.correl});
    }
    columns.push_back({QStringLiteral("CASILLA"), key.box});
    return columns;
}

QStringList namesOf(const db::ColumnValues& columns) {
    QStringList names;
    for (const db::ColumnValue& c : columns) {
        names << c.column;
    }
    return names;
}

} // namespace

BoxRow::BoxRow(db::Database& db, BoxRowKey key)
    : db_(db), writer_(db, tableOf(key)), key_(keyColumns(key)), row_(writer_.newRow()) {
    db::Params params;
    const QString where = db::whereClause(writer_.layout(), key_, params);
    db::Query q = db_.query(
        QStringLiteral("SELECT * FROM %1").arg(db::quoted(writer_.layout().table())) + where,
        params);
    stored_ = q.next();
    if (stored_) {
        row_.load(q);
        return;
    }
    for (const db::ColumnValue& c : key_) {
        row_.set(c.column, c.value);
    }
}

void BoxRow::write(const db::ColumnValues& values, const db::ColumnValues& newOnly) {
    for (const db::ColumnValue& c : values) {
        row_.set(c.column, c.value);
    }
    if (!stored_) {
        for (const db::ColumnValue& c : newOnly) {
            row_.set(c.column, c.value);
        }
    }
    row_.set(QStringLiteral("cNumero"),
             fCalculaCNumero(row_, *controlCodeK(writer_.layout().table())));
    if (stored_) {
        writer_.update(row_, namesOf(key_));
    } else {
        writer_.insert(row_);
        stored_ = true;
    }
}

void BoxRow::remove() {
    db::Params params;
    const QString where = db::whereClause(writer_.layout(), key_, params);
    db_.execute(QStringLiteral("DELETE FROM %1").arg(db::quoted(writer_.layout().table())) + where,
                params);
    stored_ = false;
}

} // namespace kvr
