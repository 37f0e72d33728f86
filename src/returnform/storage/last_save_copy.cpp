#include "last_save_copy.h"

#include "db_row.h"
#include "db_schema.h"
#include "host_tables.h"
#include "in_place_rows.h"
#include "placeholder_header.h"
#include "taken_rows.h"

#include <QHash>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The copy in RESGUARDO, under the return's key:
// - one row without a table marks the copy: VALOR 1 for a return saved, 0
//   for one never saved;
// - one row with a table and no rowid for each table the copy holds (its
//   rows may be none): only those tables are put back;
// - one row for each value of each row kept: the table, the row's rowid, the
//   column and the value as the table stored it.
namespace kvr::last_save {

namespace {

db::Params keyOf(const QString& ruc, const QString& periodo, const QString& formulario) {
    return {ruc, periodo, formulario};
}

// A row of the copy that marks it (no table) or a table it holds (no rowid).
void mark(db::Database& db, const db::Params& key, const QVariant& table, const QVariant& value) {
    db::Params params = key;
    params.insert(params.end(), {table, value});
    db.execute(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TABLA, "
                              "VALOR) VALUES (6, ?, ?, ?, ?, ?)")
                   .arg(kLastSaveTable),
               params);
}

// Whether the copy kept holds a saved return; nullopt when none is kept.
std::optional<bool> standing(db::Database& db, const db::Params& key) {
    if (!db::tableExists(db, kLastSaveTable)) {
        return std::nullopt;
    }
    db::Query q = db.query(QStringLiteral("SELECT VALOR FROM ") + kLastSaveTable +
                               kReturnRowsWhere + QStringLiteral(" AND TABLA IS NULL"),
                           key);
    if (!q.next()) {
        return std::nullopt;
    }
    return q.value(0).toInt() != 0;
}

void forgetKey(db::Database& db, const db::Params& key) {
    if (db::tableExists(db, kLastSaveTable)) {
        db.execute(QStringLiteral("DELETE FROM ") + kLastSaveTable + kReturnRowsWhere, key);
    }
}

// The rows the copy keeps, by table (lower case) and rowid; a table the copy
// holds is there even without rows.
using KeptTables = std::map<QString, std::map<qint64, db::TakenRows::StoredRow>>;

KeptTables keptTables(db::Database& db, const db::Params& key) {
    KeptTables tables;
    db::Query q =
        db.query(QStringLiteral("SELECT TABLA, FILA, COLUMNA, VALOR FROM ") + kLastSaveTable +
                     kReturnRowsWhere + QStringLiteral(" AND TABLA IS NOT NULL ORDER BY rowid"),
                 key);
    while (q.next()) {
        auto& rows = tables[q.text(0).toLower()];
        if (q.value(1).isNull()) {
            continue;
        }
        const qint64 rowid = q.value(1).toLongLong();
        db::TakenRows::StoredRow& row = rows[rowid];
        row.rowid = rowid;
        row.values.insert(q.text(2).toLower(), q.value(3));
    }
    return tables;
}

// The rows the copy keeps, as rows taken of the tables it holds.
InPlaceRows keptRows(db::Database& db, const QString& ruc, const QString& periodo,
                     const QString& formulario) {
    const KeptTables kept = keptTables(db, keyOf(ruc, periodo, formulario));
    std::vector<db::TakenRows> tables;
    for (InPlaceRows::Scope& scope : InPlaceRows::scopesOf(ruc, periodo, formulario)) {
        const auto found = kept.find(scope.table.toLower());
        if (found == kept.end()) {
            continue;
        }
        std::vector<db::TakenRows::StoredRow> rows;
        for (const auto& [rowid, row] : found->second) {
            rows.push_back(row);
        }
        tables.push_back(db::TakenRows::of(db, scope.table, std::move(scope.where),
                                           std::move(scope.params), rows));
    }
    return InPlaceRows(std::move(tables));
}

// A new copy of the return: its mark, then what `fill` writes.
void writeCopy(db::Database& db, const db::Params& key, bool saved,
               const std::function<void()>& fill = {}) {
    ensureLastSaveTable(db);
    forgetKey(db, key);
    mark(db, key, QVariant(), saved ? 1 : 0);
    if (fill) {
        fill();
    }
}

} // namespace

void keep(db::Database& db, const QString& ruc, const QString& periodo, const QString& formulario) {
    const db::Params key = keyOf(ruc, periodo, formulario);
    writeCopy(db, key, true, [&] {
        for (const InPlaceRows::Scope& scope : InPlaceRows::scopesOf(ruc, periodo, formulario)) {
            mark(db, key, scope.table, QVariant());
            // Each column of the rows copied by the engine, its values as stored.
            const auto layout = db::TableLayout::of(db, scope.table);
            for (const db::ColumnInfo& column : layout->columns()) {
                db::Params params = key;
                params.insert(params.end(), {scope.table, column.name});
                params.insert(params.end(), scope.params.begin(), scope.params.end());
                db.execute(
                    QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, "
                                   "FORMULARIO, TABLA, FILA, COLUMNA, VALOR) SELECT 6, ?, "
                                   "?, ?, ?, rowid, ?, %2 FROM %3")
                            .arg(kLastSaveTable, db::quoted(column.name), layout->quotedTable()) +
                        scope.where,
                    params);
            }
        }
    });
}

void keepNeverSaved(db::Database& db, const QString& ruc, const QString& periodo,
                    const QString& formulario) {
    writeCopy(db, keyOf(ruc, periodo, formulario), false);
}

bool putBack(db::Database& db, const QString& ruc, const QString& periodo,
             const QString& formulario) {
    const std::optional<bool> saved = standing(db, keyOf(ruc, periodo, formulario));
    if (!saved) {
        return false;
    }
    if (*saved) {
        keptRows(db, ruc, periodo, formulario).putBack(db);
    } else {
        removePlaceholderHeader(db, ruc, periodo, formulario);
        removeUnsavedListRows(db, ruc, periodo, formulario);
    }
    return true;
}

void forget(db::Database& db, const QString& ruc, const QString& periodo,
            const QString& formulario) {
    forgetKey(db, keyOf(ruc, periodo, formulario));
}

void open(db::Database& db, const QString& ruc, const QString& periodo, const QString& formulario) {
    putBack(db, ruc, periodo, formulario);
    // Taken again after a put back: each row kept by the rowid it has now.
    keep(db, ruc, periodo, formulario);
}

void putBackEveryReturnLeft(db::Database& db) {
    if (!db::tableExists(db, kLastSaveTable)) {
        return;
    }
    std::vector<db::Params> keys;
    {
        db::Query q =
            db.query(QStringLiteral("SELECT DISTINCT DOC_ID_D, PERIODO, FORMULARIO FROM ") +
                     kLastSaveTable + QStringLiteral(" WHERE TIP_DOC_D = 6"));
        while (q.next()) {
            keys.push_back({q.text(0), q.text(1), q.text(2)});
        }
    }
    for (const db::Params& key : keys) {
        const QString ruc = key[0].toString();
        const QString periodo = key[1].toString();
        const QString formulario = key[2].toString();
        putBack(db, ruc, periodo, formulario);
        forget(db, ruc, periodo, formulario);
    }
}

bool whileAsLastSaved(db::Database& db, const QString& ruc, const QString& periodo,
                      const QString& formulario, const std::function<void()>& work) {
    const std::optional<bool> saved = standing(db, keyOf(ruc, periodo, formulario));
    if (saved && !*saved) {
        return false;
    }
    if (!saved) {
        work();
        return true;
    }
    const InPlaceRows now = InPlaceRows::take(db, ruc, periodo, formulario);
    keptRows(db, ruc, periodo, formulario).putBack(db);
    work();
    now.putBack(db);
    return true;
}

} // namespace kvr::last_save
