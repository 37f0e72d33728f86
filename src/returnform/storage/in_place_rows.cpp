#include "in_place_rows.h"

#include "host_tables.h"
#include "placeholder_header.h"
#include "save_steps.h"

namespace kvr {

namespace {

// The tables of the fixed-asset schedules, written row by row as they are typed.
const QStringList& scheduleTables() {
    static const QStringList tables{QStringLiteral("FMBWMOV_IME"), QStringLiteral("FMBWMOVDA_IME")};
    return tables;
}

} // namespace

const QStringList& listRowsWrittenInPlace() {
    static const QStringList tables{QStringLiteral("FMBWNODOMIC"), QStringLiteral("FMBWGNDOMRRTA")};
    return tables;
}

void removeUnsavedListRows(db::Database& db, const QString& ruc, const QString& periodo,
                           const QString& formulario) {
    if (headerStanding(db, ruc, periodo, formulario) == HeaderStanding::Saved) {
        return; // a saved return keeps its rows
    }
    for (const QString& table : listRowsWrittenInPlace()) {
        db.execute(QStringLiteral("DELETE FROM ") + table + kReturnRowsWhere,
                   {ruc, periodo, formulario});
    }
}

InPlaceRows InPlaceRows::take(db::Database& db, const QString& ruc, const QString& periodo,
                              const QString& formulario) {
    const db::Params key{ruc, periodo, formulario};
    std::vector<Table> tables;

    Table boxes{QStringLiteral("DET"), kReturnRowsWhere, key, {}};
    QStringList ranges;
    for (const auto& [first, last] : assistantBoxRanges()) {
        ranges << QStringLiteral("(val(CASILLA) >= ? AND val(CASILLA) <= ?)");
        boxes.params.push_back(first);
        boxes.params.push_back(last);
    }
    boxes.where += QStringLiteral(" AND (") + ranges.join(QStringLiteral(" OR ")) + u')';
    tables.push_back(std::move(boxes));
    for (const QString& table : scheduleTables() + listRowsWrittenInPlace()) {
        tables.push_back({table, kReturnRowsWhere, key, {}});
    }

    for (Table& t : tables) {
        const auto layout = db::TableLayout::of(db, t.table);
        db::Query q = db.query(QStringLiteral("SELECT * FROM ") + layout->quotedTable() + t.where +
                                   QStringLiteral(" ORDER BY rowid"),
                               t.params);
        while (q.next()) {
            db::Row row(layout);
            row.load(q);
            t.rows.push_back(std::move(row));
        }
    }
    InPlaceRows taken;
    taken.tables_ = std::move(tables);
    return taken;
}

void InPlaceRows::putBack(db::Database& db) const {
    for (const Table& t : tables_) {
        db::RowWriter writer(db, t.table);
        db.execute(QStringLiteral("DELETE FROM ") + writer.layout().quotedTable() + t.where,
                   t.params);
        for (const db::Row& row : t.rows) {
            writer.insert(row);
        }
    }
}

} // namespace kvr
