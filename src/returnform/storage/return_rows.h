#pragma once

#include "db_database.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace kvr {

class FrmQZNModel;

// What some tables hold of one return, read at once: read again after a
// command, it tells whether the command changed any of those rows (a row
// added, deleted or with another value), whatever the command said.
class ReturnRows {
public:
    // The rows of `tables` under the return's key (TIP_DOC_D 6, the RUC, the
    // period and the form); a table without those columns, such as the
    // working trial balance, is read whole.
    static ReturnRows read(db::Database& db, const QStringList& tables, const QString& ruc,
                           const QString& periodo, const QString& formulario);

    bool operator==(const ReturnRows&) const = default;

private:
    // Each table's rows in their stored order, each row's values in column order.
    QList<QList<QVariantList>> tables_;
};

// Runs `command` (a list's dialog, import or delete) and marks the return
// changed when the command changed its rows of `tables`: a dialog left
// without saving, or a delete refused, changes nothing. When the command
// brings every list's rows back to the ones the opening or the last save
// left, and nothing else changed, the return is unchanged again (a row added,
// then deleted). Without a database the command runs alone.
void markChangedWhenRowsChange(FrmQZNModel& form, const QStringList& tables,
                               const std::function<void()>& command);

// Runs `work` (a delete of some of the return's rows of `tables`) as one
// command on the form's database: a failure is told under the SQL error
// title and nothing of it lands. The return is marked changed when the
// command changed those rows. Whether it landed; false without a database.
bool runRowsCommand(FrmQZNModel& form, const QStringList& tables,
                    const std::function<void()>& work);

} // namespace kvr
