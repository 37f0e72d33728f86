/*
 * Snapshots some tables' rows of one return, to tell whether a command changed them.
 * markChangedWhenRowsChange keeps in form.rowsAsStored the first snapshot taken for each table
 * list, as that list's as-stored baseline. It reads the rows again after the command, then sets or
 * clears the form's change flag. form.rowsCommands counts the commands in progress while one runs.
 * runRowsCommand wraps runCommand, which reports failures under the SQL error title, in this
 * check.
 */
#include "return_rows.h"

#include "command.h"
#include "db_row.h"
#include "frm_qzn_model.h"
#include "host_tables.h"

#include <QScopeGuard>
#include <algorithm>

namespace kvr {

ReturnRows ReturnRows::read(db::Database& db, const QStringList& tables, const QString& ruc,
                            const QString& periodo, const QString& formulario) {
    ReturnRows read;
    for (const QString& table : tables) {
        const auto layout = db::TableLayout::of(db, table);
        // A table counts as keyed when it has a DOC_ID_D column; its other key columns are then
        // assumed present in kReturnRowsWhere.
        const bool keyed = layout->indexOf(QStringLiteral("DOC_ID_D")) >= 0;
        QString sql = QStringLiteral("SELECT * FROM ") + layout->quotedTable();
        db::Params params;
        if (keyed) {
            sql += kReturnRowsWhere;
            params = {ruc, periodo, formulario};
        }
        // Ordering by rowid makes two reads of unchanged rows compare equal, row for row.
        db::Query q = db.query(sql + QStringLiteral(" ORDER BY rowid"), params);
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            row.reserve(q.columnCount());
            for (int i = 0; i < q.columnCount(); ++i) {
                row << q.value(i);
            }
            rows << row;
        }
        read.tables_ << rows;
    }
    return read;
}

void markChangedWhenRowsChange(FrmQZNModel& form, const QStringList& tables,
                               const std::function<void()>& command) {
    db::Database* db = form.services().db;
    if (!db) {
        command();
        return;
    }
    const auto readRows = [&](const QStringList& of) {
        return ReturnRows::read(*db, of, form.rowsRuc(), form.services().periodo,
                                form.services().formulario);
    };
    auto& stored = form.rowsAsStored;
    // The baseline is matched on the exact QStringList, so the same tables in another order get
    // their own entry.
    const auto found = std::find_if(stored.begin(), stored.end(),
                                    [&](const auto& kept) { return kept.first == tables; });
    const ReturnRows before = readRows(tables);
    if (found == stored.end()) {
        stored.emplace_back(tables, before);
    }
    ++form.rowsCommands;
    // The scope guard lowers the count even if the command throws.
    const auto done = qScopeGuard([&form] { --form.rowsCommands; });
    command();
    // When the rows are unchanged, AlgunCambio is left as it was.
    if (readRows(tables) == before) {
        return;
    }
    // Rows as stored again everywhere, and nothing else changed (a row added
    // then deleted): the return is as stored, and Salir asks nothing.
    const bool asStored = std::all_of(stored.begin(), stored.end(), [&](const auto& kept) {
        return readRows(kept.first) == kept.second;
    });
    if (asStored && !form.changedBesidesRows) {
        form.AlgunCambio = false;
    } else {
        form.markChanged();
    }
}

bool runRowsCommand(FrmQZNModel& form, const QStringList& tables,
                    const std::function<void()>& work) {
    db::Database* db = form.services().db;
    if (!db) {
        return false;
    }
    // Stays false unless runCommand reports that the work landed.
    bool landed = false;
    markChangedWhenRowsChange(form, tables, [&] {
        landed = runCommand(*db, *form.services().messages, sqlErrorTitle(), work);
    });
    return landed;
}

} // namespace kvr
