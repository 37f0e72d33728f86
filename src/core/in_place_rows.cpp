#include "in_place_rows.h"

#include "host_tables.h"
#include "placeholder_header.h"

#include <algorithm>
#include <utility>

namespace kvr {

namespace {

// The tables of the fixed-asset schedules, written row by row as they are typed.
const QStringList& scheduleTables() {
    static const QStringList tables{QStringLiteral("FMBWMOV_IME"), QStringLiteral("FMBWMOVDA_IME")};
    return tables;
}

} // namespace

const std::vector<std::pair<int, int>>& assistantBoxRanges() {
    static const std::vector<std::pair<int, int>> ranges{
        {510, 554}, {202, 204}, {250, 264}, {318, 319}, {321, 324}, {328, 328}, {395, 397},
        {495, 497}, {555, 559}, {594, 597}, {655, 659}, {694, 697}, {881, 888}};
    return ranges;
}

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

std::vector<InPlaceRows::Scope> InPlaceRows::scopesOf(const QString& ruc, const QString& periodo,
                                                      const QString& formulario) {
    const db::Params key{ruc, periodo, formulario};
    db::Params boxParams = key;
    QStringList ranges;
    for (const auto& [first, last] : assistantBoxRanges()) {
        ranges << QStringLiteral("(val(CASILLA) >= ? AND val(CASILLA) <= ?)");
        boxParams.push_back(first);
        boxParams.push_back(last);
    }
    std::vector<Scope> scopes{
        {QStringLiteral("DET"),
         kReturnRowsWhere + QStringLiteral(" AND (") + ranges.join(QStringLiteral(" OR ")) + u')',
         std::move(boxParams)}};
    for (const QString& table : scheduleTables() + listRowsWrittenInPlace()) {
        scopes.push_back({table, kReturnRowsWhere, key});
    }
    return scopes;
}

QStringList InPlaceRows::tables() {
    QStringList names;
    for (const Scope& scope : scopesOf(QString(), QString(), QString())) {
        names << scope.table;
    }
    return names;
}

InPlaceRows InPlaceRows::take(db::Database& db, const QString& ruc, const QString& periodo,
                              const QString& formulario) {
    std::vector<db::TakenRows> tables;
    for (Scope& scope : scopesOf(ruc, periodo, formulario)) {
        tables.push_back(
            db::TakenRows::take(db, scope.table, std::move(scope.where), std::move(scope.params)));
    }
    return InPlaceRows(std::move(tables));
}

void InPlaceRows::putBack(db::Database& db) const {
    for (const db::TakenRows& table : tables_) {
        table.putBack(db);
    }
}

bool InPlaceRows::selectEveryRowTaken(db::Database& db) const {
    return std::all_of(tables_.begin(), tables_.end(), [&db](const db::TakenRows& table) {
        return table.selectsEveryRowTaken(db);
    });
}

} // namespace kvr
