#pragma once

#include "db_database.h"

#include <QStringList>

namespace kvr::upgrado {

// Lets the listed text columns of a table accept "" (every other text column
// of the return's tables keeps refusing it). A table or column that is
// missing, or a listed column that is not text, is passed over.
void pPermiteLongitudCero(db::Database& db, const QString& table);

// The tables handed to pPermiteLongitudCero, in calling order.
QStringList zeroLengthTables();

// The columns that accept "" in a table ("" for a table with no entry).
QStringList zeroLengthColumns(const QString& table);

} // namespace kvr::upgrado
