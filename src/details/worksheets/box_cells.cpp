/*
 * Reads, deletes and writes a return's box cells. These are rows of DET, or of HDET for a given
 * correlative, keyed by the declaration and a box number, with the boxes chosen by numeric ranges.
 * ensurePlaceholderHeader adds a CAB header row when the return has none.
 */
#include "box_cells.h"

#include "box_row.h"
#include "db_row.h"
#include "host_tables.h"
#include "row_control_code.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr::details {

namespace {

// This order must follow the placeholders of kReturnRowsWhere, since every query binds these three
// values first.
db::Params keyParams(const DeclarationKey& key) {
    return {vb::Trim(key.ruc), vb::Trim(key.periodo), key.formulario};
}

// " AND (val(CASILLA) BETWEEN ? AND ? OR ...)" with its bounds.
QString rangeCondition(const BoxRanges& ranges, db::Params& params) {
    // Each range adds one clause and two bounds, in order: {{100,110},{200,200}} binds 100, 110,
    // 200, 200.
    QStringList parts;
    for (const auto& [first, last] : ranges) {
        parts << QStringLiteral("(val(CASILLA) >= ? AND val(CASILLA) <= ?)");
        params.push_back(first);
        params.push_back(last);
    }
    return QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

} // namespace

std::map<int, QString> readBoxCells(db::Database& db, const DeclarationKey& key,
                                    const BoxRanges& ranges, const std::optional<QString>& correl) {
    db::Params params = keyParams(key);
    QString sql = QStringLiteral("SELECT Casilla, i_valor FROM ") +
                  (correl ? QStringLiteral("HDET") : QStringLiteral("DET")) + kReturnRowsWhere;
    if (correl) {
        sql += QStringLiteral(" AND CORREL = ?");
        params.push_back(*correl);
    }
    // Rows come in rowid order and the map is keyed by the box's numeric value, so for a repeated
    // box the last row wins; a null value reads as the empty text.
    sql += rangeCondition(ranges, params) + QStringLiteral(" ORDER BY rowid");
    std::map<int, QString> cells;
    db::Query q = db.query(sql, params);
    while (q.next()) {
        cells[static_cast<int>(vb::Val(q.text(0)))] = q.value(1).isNull() ? QString() : q.text(1);
    }
    return cells;
}

// Only DET rows are deleted; the result is the number of rows removed.
int deleteBoxCells(db::Database& db, const DeclarationKey& key, const BoxRanges& ranges) {
    db::Params params = keyParams(key);
    const QString sql =
        QStringLiteral("DELETE FROM DET") + kReturnRowsWhere + rangeCondition(ranges, params);
    return db.execute(sql, params);
}

bool writeBoxCell(db::Database& db, const DeclarationKey& key, const QString& box,
                  const QString& value) {
    const QString typed = vb::Trim(value);
    // An empty value or the unfilled mask writes nothing and returns false.
    if (typed.isEmpty() || typed == u"________") {
        return false;
    }
    BoxRow(db, {vb::Trim(key.ruc), vb::Trim(key.periodo), key.formulario, std::nullopt, box})
        .write({{QStringLiteral("i_valor"), vb::Format(value, QStringLiteral("#########0"))},
                {QStringLiteral("idcasilla"), QStringLiteral("01")}});
    return true;
}

void ensurePlaceholderHeader(db::Database& db, const DeclarationKey& key) {
    const QVariant headers =
        db.scalar(QStringLiteral("SELECT count(*) FROM CAB") + kReturnRowsWhere, keyParams(key));
    // Counting first means repeated calls add at most one header.
    if (headers.toInt() > 0) {
        return;
    }
    db::RowWriter writer(db, QStringLiteral("CAB"));
    db::Row header = writer.newRow();
    header.set(QStringLiteral("Doc_id_d"), vb::Trim(key.ruc));
    header.set(QStringLiteral("TIP_DOC_D"), 6);
    header.set(QStringLiteral("periodo"), vb::Trim(key.periodo));
    header.set(QStringLiteral("Formulario"), key.formulario);
    // A header that is only there for the boxes: the return's exit removes it.
    header.set(QStringLiteral("cNumero"), kvr::kPlaceholderCode);
    writer.insert(header);
}

} // namespace kvr::details
