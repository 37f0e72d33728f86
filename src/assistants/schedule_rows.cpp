/*
 * Reads, deletes and inserts the class rows of a schedule's table, always selecting by the
 * return's key and the schedule's casilla. Reading from the history table adds a CORREL filter.
 * Rows come back keyed by class code with every column name lowercased, which is the form the
 * dialog's lookups expect.
 */
#include "schedule_rows.h"

#include "db_row.h"
#include "host_tables.h"
#include "row_control_code.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr::assistants {

namespace {

constexpr int kClasses = 9;

// Trimmed RUC, periodo and formulario, in that order. The CORREL and CASILLA parameters are
// appended after them to follow the order of the SQL built below.
db::Params keyParams(const details::DeclarationKey& key) {
    return {vb::Trim(key.ruc), key.periodo, key.formulario};
}

} // namespace

std::map<int, ScheduleValues> readScheduleRows(db::Database& db, const ScheduleTable& schedule,
                                               const details::DeclarationKey& key,
                                               const std::optional<QString>& correl) {
    db::Params params = keyParams(key);
    QString sql = QStringLiteral("SELECT * FROM ") +
                  (correl ? QStringLiteral("H") + schedule.table : schedule.table) +
                  kReturnRowsWhere;
    if (correl) {
        sql += QStringLiteral(" AND CORREL = ?");
        params.push_back(*correl);
    }
    sql += QStringLiteral(" AND CASILLA = ? ORDER BY claseact");
    params.push_back(schedule.casilla);

    std::map<int, ScheduleValues> rows;
    db::Query q = db.query(sql, params);
    while (q.next()) {
        const double code = vb::Val(q.text(QStringLiteral("claseact")));
        // vb::Val reads the class as a number, so "0", "10" and "2.5" are all left out. Two rows
        // of the same class merge into one map, the later row's values replacing the earlier
        // one's.
        if (code < 1 || code > kClasses || code != static_cast<int>(code)) {
            continue;
        }
        ScheduleValues& values = rows[static_cast<int>(code)];
        for (int c = 0; c < q.columnCount(); ++c) {
            values[q.columnName(c).toLower()] = q.text(c);
        }
    }
    return rows;
}

void deleteScheduleRows(db::Database& db, const ScheduleTable& schedule,
                        const details::DeclarationKey& key) {
    db::Params params = keyParams(key);
    // Only the live table is touched; the history twin keeps its rows.
    params.push_back(schedule.casilla);
    db.execute(QStringLiteral("DELETE FROM ") + schedule.table + kReturnRowsWhere +
                   QStringLiteral(" AND CASILLA = ?"),
               params);
}

void writeScheduleRow(db::Database& db, const ScheduleTable& schedule,
                      const details::DeclarationKey& key, int classCode,
                      const ScheduleValues& values) {
    db::RowWriter writer(db, schedule.table);
    db::Row row = writer.newRow();
    // The key fields are set before the values, so a value under the same column name replaces
    // them.
    row.set(QStringLiteral("tip_doc_d"), 6);
    row.set(QStringLiteral("doc_id_d"), vb::Trim(key.ruc));
    row.set(QStringLiteral("periodo"), key.periodo);
    row.set(QStringLiteral("formulario"), key.formulario);
    row.set(QStringLiteral("semana"), 0);
    row.set(QStringLiteral("casilla"), schedule.casilla);
    row.set(QStringLiteral("claseact"), QString::number(classCode));
    for (const auto& [column, value] : values) {
        row.set(column, value);
    }
    // The control code is computed last from the finished row, so it covers every value set above.
    row.set(QStringLiteral("cnumero"), fCalculaCNumero(row, 7));
    writer.insert(row);
}

} // namespace kvr::assistants
