#include "return_rows.h"

#include "command.h"
#include "db_row.h"
#include "frm_qzn_model.h"
#include "host_tables.h"

namespace kvr {

ReturnRows ReturnRows::read(db::Database& db, const QStringList& tables, const QString& ruc,
                            const QString& periodo, const QString& formulario) {
    ReturnRows read;
    for (const QString& table : tables) {
        const auto layout = db::TableLayout::of(db, table);
        const bool keyed = layout->indexOf(QStringLiteral("DOC_ID_D")) >= 0;
        QString sql = QStringLiteral("SELECT * FROM ") + layout->quotedTable();
        db::Params params;
        if (keyed) {
            sql += kReturnRowsWhere;
            params = {ruc, periodo, formulario};
        }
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
    const auto rowsNow = [&] {
        return ReturnRows::read(*db, tables, form.rowsRuc(), form.services().periodo,
                                form.services().formulario);
    };
    const ReturnRows before = rowsNow();
    command();
    if (!(rowsNow() == before)) {
        form.markChanged();
    }
}

bool runRowsCommand(FrmQZNModel& form, const QStringList& tables,
                    const std::function<void()>& work) {
    db::Database* db = form.services().db;
    if (!db) {
        return false;
    }
    bool landed = false;
    markChangedWhenRowsChange(form, tables, [&] {
        landed = runCommand(*db, *form.services().messages, sqlErrorTitle(), work);
    });
    return landed;
}

} // namespace kvr
