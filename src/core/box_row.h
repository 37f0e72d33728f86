#pragma once

#include "db_column_value.h"
#include "db_row.h"

#include <QString>
#include <optional>

namespace kvr {

// The key of one stored box of a return: its row in DET, or with a
// correlative its row in HDET, the box rows of that sent copy.
struct BoxRowKey {
    QString ruc;
    QString periodo;
    QString formulario;
    std::optional<QString> correl;
    QString box;
};

// The table of a box row (DET or HDET) with its key columns.
struct BoxTable;

// One box row of a return, read by its key when made, then written back with
// its row control code (k = 6 in DET, 7 in HDET) or deleted. A stored row
// keeps its key and every column it is not given; a new row gets the key.
// Every value is bound.
class BoxRow {
public:
    BoxRow(db::Database& db, const BoxRowKey& key);

    bool stored() const { return stored_; }
    // The row as stored, or the key of a new one; after write() as written.
    const db::Row& row() const { return row_; }

    // Sets the values (on a new row `newOnly` too), computes the control code
    // and stores the row: updated in place when stored, inserted otherwise.
    void write(const db::ColumnValues& values, const db::ColumnValues& newOnly = {});
    // Deletes the rows of the box.
    void remove();

private:
    db::Database& db_;
    const BoxTable& table_;
    db::Params key_; // the values of the table's key columns
    db::RowWriter writer_;
    db::Row row_;
    bool stored_ = false;
};

} // namespace kvr
