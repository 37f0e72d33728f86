/*
 * Gathers the return's rows that are written as they are typed into TakenRows, so they can be put
 * back later. These are the DET rows whose box falls in an assistant's range, the two fixed-asset
 * schedules and the two list tables. removeUnsavedListRows clears the list tables of a return
 * whose header does not stand saved.
 */
#include "in_place_rows.h"

#include "host_tables.h"
#include "placeholder_header.h"
#include "save_steps.h"

#include <utility>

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
    // Any standing other than Saved, such as a placeholder header or no header at all, lets the
    // list rows go.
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
    InPlaceRows taken;

    db::Params boxParams = key;
    QStringList ranges;
    // Each assistant range adds one bracketed condition joined by OR, and its two bounds are
    // appended after the three key values. Ranges (100,199) and (300,310), for example, bind the
    // key followed by 100, 199, 300 and 310.
    for (const auto& [first, last] : assistantBoxRanges()) {
        ranges << QStringLiteral("(val(CASILLA) >= ? AND val(CASILLA) <= ?)");
        boxParams.push_back(first);
        boxParams.push_back(last);
    }
    taken.tables_.push_back(db::TakenRows::take(db, QStringLiteral("DET"),
                                                kReturnRowsWhere + QStringLiteral(" AND (") +
                                                    ranges.join(QStringLiteral(" OR ")) + u')',
                                                std::move(boxParams)));
    // The schedule tables come before the list tables, and putBack restores them in this same
    // order, after DET.
    for (const QString& table : scheduleTables() + listRowsWrittenInPlace()) {
        taken.tables_.push_back(db::TakenRows::take(db, table, kReturnRowsWhere, key));
    }
    return taken;
}

void InPlaceRows::putBack(db::Database& db) const {
    // Each table is put back in the order it was taken.
    for (const db::TakenRows& table : tables_) {
        table.putBack(db);
    }
}

} // namespace kvr
