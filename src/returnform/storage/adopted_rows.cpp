// The rows a new return holds under one taxpayer, taken to the taxpayer it
// adopts, so that what its lists and boxes show is what its save stores.
#include "adopted_rows.h"

#include "db_row.h"
#include "db_schema.h"
#include "host_tables.h"
#include "last_save_copy.h"
#include "placeholder_header.h"
#include "row_control_code.h"
#include "vb_text.h"
#include "working_copies.h"

#include <optional>
#include <vector>

namespace kvr {

namespace {

// The beneficiaries that the non-domiciled list writes in place.
const QString kBeneficiaries = QStringLiteral("FMBWNODOMIC");

db::Params heldKey(const AdoptedTaxpayer& change) {
    return {change.held, change.periodo, change.formulario};
}

// The held taxpayer's rows of a table written in place, each under the
// adopted taxpayer with the code of its new key, in the place of the row of
// its key there; the held rows are removed unless `keepHeld`.
void carryInPlace(db::Database& db, const QString& table, const AdoptedTaxpayer& change,
                  bool keepHeld) {
    const auto layout = db::TableLayout::of(db, table);
    const std::optional<int> k = controlCodeK(table);
    const QString code = QStringLiteral("cNumero");
    std::vector<db::Row> carried;
    {
        db::Query q = db.query(QStringLiteral("SELECT * FROM ") + layout->quotedTable() +
                                   kReturnRowsWhere + QStringLiteral(" ORDER BY rowid"),
                               heldKey(change));
        while (q.next()) {
            db::Row row(layout);
            row.load(q);
            row.set(QStringLiteral("doc_id_d"), change.adopted);
            if (k && vb::Trim(row.value(code).toString()) != kPlaceholderCode) {
                row.set(code, fCalculaCNumero(row, *k));
            }
            carried.push_back(std::move(row));
        }
    }
    if (!keepHeld) {
        db.execute(QStringLiteral("DELETE FROM ") + layout->quotedTable() + kReturnRowsWhere,
                   heldKey(change));
    }
    const QStringList key = db::keyColumns(db, table);
    db::RowWriter writer(db, table);
    for (const db::Row& row : carried) {
        if (!key.isEmpty()) {
            db::ColumnValues sameKey;
            for (const QString& column : key) {
                sameKey.push_back({column, row.value(column)});
            }
            db::Params params;
            const QString where = db::whereClause(*layout, sameKey, params);
            db.execute(QStringLiteral("DELETE FROM ") + layout->quotedTable() + where, params);
        }
        writer.insert(row);
    }
}

} // namespace

std::optional<last_save::DamagedCopy> carryReturnRows(db::Database& db,
                                                      const AdoptedTaxpayer& change) {
    WorkingCopyKey held;
    held.ruc = change.held;
    held.periodo = change.periodo;
    held.formulario = change.formulario;
    moveWorkingRows(db, held, change.adopted);

    const HeaderStanding header =
        headerStanding(db, change.held, change.periodo, change.formulario);
    carryInPlace(db, kBeneficiaries, change, header == HeaderStanding::Saved);
    if (change.withPlaceholder && header == HeaderStanding::Placeholder) {
        for (const QString& table : placeholderTables()) {
            carryInPlace(db, table, change, false);
        }
    }
    // The return no longer edits the held taxpayer's rows: a return saved
    // under it has its last save's rows again (those of a return never saved
    // went along, or with its placeholder). The adopted taxpayer has no
    // saved return: whatever the return writes under it is unsaved.
    std::optional<last_save::DamagedCopy> setAside;
    if (!change.held.isEmpty()) {
        if (header == HeaderStanding::Saved) {
            setAside = last_save::restore(db, change.held, change.periodo, change.formulario);
        } else {
            last_save::forget(db, change.held, change.periodo, change.formulario);
        }
    }
    last_save::keepNeverSaved(db, change.adopted, change.periodo, change.formulario);
    return setAside;
}

} // namespace kvr
