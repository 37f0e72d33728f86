#include "box_list_totals.h"

#include "db_row.h"
#include "vb_format.h"

#include <algorithm>

namespace kvr {

namespace {

const QString kInParentheses = QStringLiteral("(###,###,###,##0)");

} // namespace

const std::vector<BoxListTotal>& boxListTotals() {
    static const std::vector<BoxListTotal> lists = [] {
        std::vector<BoxListTotal> all{
            {123, QStringLiteral("TMPFMBWRTAFTEEXT"), QStringLiteral("123"),
             QStringLiteral("mto_impuesto"), kInParentheses},
            {125, QStringLiteral("TMPFMBWCREDITOS"), QStringLiteral("125"),
             QStringLiteral("mto_credito"), kInParentheses},
            {136, QStringLiteral("TMPFMBWCREDITOS"), QStringLiteral("136"),
             QStringLiteral("mto_credito"), kInParentheses},
            {150, QStringLiteral("TMPFMBWDETVAR"), QStringLiteral("150"), QStringLiteral("monto"),
             kInParentheses},
            {227, QStringLiteral("TMPFQZNDONAC"), QString(), QStringLiteral("mto_donacion"),
             kListSumPicture},
            {278, QStringLiteral("TMPFMBWDETVAR"), QStringLiteral("278"), QString(), QString()},
        };
        // The counterparties of the financial-statement boxes.
        for (const int box : {301, 303, 304, 335, 337}) {
            all.push_back({box, QStringLiteral("TMPFMBWCASEF"), QString::number(box),
                           QStringLiteral("saldo"), QString()});
        }
        return all;
    }();
    return lists;
}

const BoxListTotal* boxListTotalOf(int box) {
    const auto& lists = boxListTotals();
    const auto it = std::find_if(lists.begin(), lists.end(),
                                 [box](const BoxListTotal& list) { return list.box == box; });
    return it == lists.end() ? nullptr : &*it;
}

QString boxListRows(db::Database& db, const BoxListTotal& list, const QString& ruc,
                    const QString& periodo, const QString& formulario, db::Params& params) {
    db::ColumnValues conditions{{QStringLiteral("tip_doc_d"), 6},
                                {QStringLiteral("doc_id_d"), ruc},
                                {QStringLiteral("periodo"), periodo},
                                {QStringLiteral("formulario"), formulario}};
    if (!list.casilla.isEmpty()) {
        conditions.push_back({QStringLiteral("casilla"), list.casilla});
    }
    return db::whereClause(*db::TableLayout::of(db, list.table), conditions, params);
}

QString listSumText(db::Database& db, const QString& table, const QString& column,
                    const QString& where, const db::Params& params, const QString& picture) {
    const QVariant sum = db.scalar(
        QStringLiteral("SELECT sum(val(%1)) FROM %2").arg(db::quoted(column), db::quoted(table)) +
            where,
        params);
    // No rows: the sum is Null and the total stays empty (not 0).
    return sum.isNull() ? QString() : vb::Format(sum.toDouble(), picture);
}

QString handedBackTotal(const QString& total, const QString& resultPicture) {
    return resultPicture.isEmpty() || total.isEmpty() ? total : vb::Format(total, resultPicture);
}

QString boxListTotal(db::Database& db, const BoxListTotal& list, const QString& ruc,
                     const QString& periodo, const QString& formulario) {
    db::Params params;
    const QString rows = boxListRows(db, list, ruc, periodo, formulario, params);
    if (list.sumColumn.isEmpty()) {
        const int count =
            db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoted(list.table)) + rows,
                      params)
                .toInt();
        return count > 0 ? QString::number(count) : QString();
    }
    return handedBackTotal(listSumText(db, list.table, list.sumColumn, rows, params),
                           list.resultPicture);
}

} // namespace kvr
