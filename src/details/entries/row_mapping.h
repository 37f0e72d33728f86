#pragma once

#include "entry_frame.h"

#include <QString>
#include <QStringList>

// The working row of an entry dialog, read from its declaration: the key
// columns no field shows, then each field kept in a column (see RowColumn),
// in tab order. A dialog that declares a hook of its own (EntryDecl's
// values, fill) is mapped by that hook.
namespace kvr::details {

// The row's detail key columns.
QStringList keyColumnsOf(const EntryDecl& decl);
// The fields kept in key columns, in tab order: locked in Modify.
QStringList keyFieldsOf(const EntryDecl& decl);
// The key of the row to modify, from the members the opener handed over.
ColumnValues loadKeyOf(const EntryDialog& e);
// The key of the fields on screen.
ColumnValues screenKeyOf(const EntryDialog& e);
// The value columns written from the fields.
ColumnValues valuesOf(const EntryDialog& e);
// Puts a found row into the fields.
void fillFrom(EntryDialog& e, const ColumnValues& row);

// A key column of one value, for the row on screen and the row to modify.
KeyColumn fixedColumn(const QString& column, const QVariant& value);
// A key column whose value a member hands over, for both rows.
KeyColumn memberColumn(const QString& column, const QString& member);

// The number of the row: a new row takes the next number of the return (read
// inside the save); `member` hands over the number of the row to modify.
KeyColumn numberedColumn(const QString& column, const QString& member);

// The columns of `values` that are named, in the order of `values`.
ColumnValues onlyColumns(const ColumnValues& values, const QStringList& columns);

// The value a field's text is written as (see Written).
QVariant writtenValue(Written written, const QString& text);

} // namespace kvr::details
