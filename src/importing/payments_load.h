#pragma once

#include "db_database.h"
#include "messages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The load of a payment-history data file into TMPACTA: the file is checked
// whole, then the rows of its payment kind are replaced by one row per line
// in one transaction.
namespace kvr::importing {

// What one payments import loads: the title of its boxes, its payment kind
// (tipo_asist) and the TMPACTA columns filled in field order, the month first.
struct PaymentsTable {
    QString caption;
    QString kind;
    QStringList columns;
};

// The two payments imports: payments on account (seven fields) and ITAN
// payments (two).
const std::array<PaymentsTable, 2>& paymentsTables();

// Loads the data file `bytes` for `table`, telling the user through
// `messages`: a file whose shape or field widths are wrong is "El Archivo
// esta dañado" and changes nothing; lines with an empty or repeated month are
// left out and named; the months brought in are named against `periodo`.
// `checked` runs once the file has passed its checks, before its rows are
// written. True when the rows were written.
bool loadPaymentsData(db::Database& db, Messages& messages, const PaymentsTable& table,
                      const QString& periodo, const QByteArray& bytes,
                      const std::function<void()>& checked = {});

} // namespace kvr::importing
