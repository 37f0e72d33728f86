#pragma once

#include "db_database.h"

#include <QString>
#include <vector>

namespace kvr {

// A box of the return whose value is the total of a detail list: the working
// table the list shows, the rows of the box in it, what the list adds up and
// the picture it hands its total back with. The lists and the return form
// both read it, so that a box and its list always give the same total.
struct BoxListTotal {
    int box = 0;
    QString table;
    // The rows whose casilla is this box; "" for every row of the table.
    QString casilla;
    // The amount column the list adds up; "" for a count of the rows.
    QString sumColumn;
    // The picture the total is handed back with; "" for the total as the
    // list shows it.
    QString resultPicture;
};

// The picture a list shows the sum of its amounts with.
inline const QString kListSumPicture = QStringLiteral("##,###,###,###,##0");

// Every box totalled from a list: 123, 125, 136, 150, 227, 278, 301, 303, 304,
// 335 and 337.
const std::vector<BoxListTotal>& boxListTotals();
// The list total of a box; nullptr for a box no list totals.
const BoxListTotal* boxListTotalOf(int box);

// The working rows of the box's list in the return of `ruc` (period and form
// given): the condition with its parameters.
QString boxListRows(db::Database& db, const BoxListTotal& list, const QString& ruc,
                    const QString& periodo, const QString& formulario, db::Params& params);

// The sum of an amount column over the rows of `table` that `where` selects
// (with its parameters), shown in `picture`; "" when it selects no row.
QString listSumText(db::Database& db, const QString& table, const QString& column,
                    const QString& where, const db::Params& params,
                    const QString& picture = kListSumPicture);

// A list's total as the list hands it back: in the result picture, when
// there is one and a total to show.
QString handedBackTotal(const QString& total, const QString& resultPicture);

// The total the box's list hands back over the return's working rows, or ""
// when the list has no row.
QString boxListTotal(db::Database& db, const BoxListTotal& list, const QString& ruc,
                     const QString& periodo, const QString& formulario);

} // namespace kvr
