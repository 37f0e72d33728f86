#include "written_row.h"

#include "query_table_model.h"

namespace kvr {

namespace {

qint64 highestRowid(db::Database& db, const QString& table) {
    return db
        .scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(db::quoted(table)))
        .toLongLong();
}

} // namespace

WrittenRow::WrittenRow(db::Database& db, QString table, QStringList keyFields,
                       const QueryTableModel& list)
    : table_(std::move(table)), keyFields_(std::move(keyFields)),
      highestRowid_(highestRowid(db, table_)) {
    if (const int row = list.currentRow(); row >= 0) {
        for (const QString& field : keyFields_) {
            chosenKey_ << list.value(row, field);
        }
    }
}

void WrittenRow::choose(db::Database& db, QueryTableModel& list) const {
    if (keyFields_.isEmpty()) {
        return; // no column names a row: the list stays as the reading left it
    }
    // Rowids only grow while rows are added, so a row above the highest one
    // before the dialog is one it added, and the highest is its last.
    QStringList columns;
    for (const QString& field : keyFields_) {
        columns << db::quoted(field);
    }
    db::Query added(db,
                    QStringLiteral("SELECT %1 FROM %2 WHERE rowid > ? ORDER BY rowid DESC LIMIT 1")
                        .arg(columns.join(QStringLiteral(", ")), db::quoted(table_)),
                    {highestRowid_});
    if (added.next()) {
        QVariantList key;
        for (int i = 0; i < keyFields_.size(); ++i) {
            key << added.value(i);
        }
        if (const int row = list.findRow(keyFields_, key); row >= 0) {
            list.setCurrentRow(row);
            return;
        }
    }
    if (!chosenKey_.isEmpty()) {
        if (const int row = list.findRow(keyFields_, chosenKey_); row >= 0) {
            list.setCurrentRow(row);
        }
    }
}

} // namespace kvr
