#pragma once

#include "db_database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kvr {

class QueryTableModel;

// The row that a dialog opened from a list writes, found again once the list
// has read its rows anew, so that the list keeps it chosen and a command
// after it acts on that row: the last row the dialog added to the list's
// table (New), else the row chosen when the dialog opened (Modify writes it
// back under its key; a dialog left unsaved leaves it as it was). Rows are
// told apart by the values of the columns that name one row of the list.
class WrittenRow {
public:
    // Taken just before the dialog opens, over the list as it stands.
    WrittenRow(db::Database& db, QString table, QStringList keyFields, const QueryTableModel& list);

    // Once the list has read its rows again: makes that row current. When
    // the list holds neither, its current row stays as the reading left it.
    void choose(db::Database& db, QueryTableModel& list) const;

private:
    QString table_;
    QStringList keyFields_;
    qint64 highestRowid_ = 0; // the table's highest rowid before the dialog
    QVariantList chosenKey_;  // empty when no row was chosen
};

} // namespace kvr
