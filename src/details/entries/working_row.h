#pragma once

#include "db_column_value.h"
#include "db_row.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// The working (TMP) rows of one detail family of the return being edited:
// found, tested, inserted or updated by the declaration key (tip_doc_d 6,
// doc_id_d, periodo, formulario, semana 0 where the table has it) and the
// family's own key columns. Every value is bound, converted to the type of
// its column.
namespace kvr::details {

using db::ColumnValue;
using db::ColumnValues;

struct DeclarationKey {
    QString ruc;
    QString periodo;
    QString formulario;
};

class WorkingRows {
public:
    WorkingRows(db::Database& db, QString table, DeclarationKey key, bool semana = false);

    const QString& table() const { return table_; }

    // The row with that detail key, every column by name; nothing when there is none.
    std::optional<std::vector<ColumnValue>> find(const ColumnValues& key) const;
    bool exists(const ColumnValues& key) const { return count(key) > 0; }
    // The rows of the return that match the conditions (all of them without any).
    int count(const ColumnValues& conditions = {}) const;

    // Insert-or-update: a new row gets the declaration key, the detail key
    // and the values; an existing row keeps its key columns and takes the
    // values. Both write cnumero "000000".
    void write(const ColumnValues& key, const ColumnValues& values);
    // Updates the row with that key; false when there is none (nothing written).
    bool update(const ColumnValues& key, const ColumnValues& values);
    // Deletes the rows that match the conditions; the number deleted.
    int remove(const ColumnValues& conditions);

    // max(column) + 1 over the rows that match the conditions; 1 when none.
    int nextCorrelative(const QString& column, const ColumnValues& conditions = {}) const;

    // " WHERE tip_doc_d=6 AND doc_id_d=? ..." with the conditions, and its
    // parameters: the condition of the return's rows that match (a list reads
    // and sums its rows with it).
    QString where(const ColumnValues& conditions, db::Params& params) const;

private:
    // tip_doc_d 6, doc_id_d, periodo, formulario and semana 0 where the table has it.
    ColumnValues declarationKey() const;
    // The declaration key followed by `more`.
    ColumnValues keyAnd(const ColumnValues& more) const;

    db::Database& db_;
    QString table_;
    DeclarationKey key_;
    bool semana_;
    db::RowWriter writer_;
};

} // namespace kvr::details
