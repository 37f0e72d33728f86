#pragma once

#include "db_database.h"

#include <QString>

// The UIT (tax unit) of the return's period and the two "3 UIT" rules of the
// detail dialogs, which differ at the boundary: a counterparty of a
// financial-statement box must lie above 3 UIT, while a non-domiciled
// beneficiary may not lie below them.
namespace kvr::details {

// The amount of the last PARAM 404 row whose year (the first four characters
// of its Argumento, "yyyymmdd") is not after `periodo`, the rows taken in the
// order of their year and, within a year, of their date; 0 when there is
// none. "00003400.00" reads as 3400.
double uitOfPeriod(db::Database& db, const QString& periodo);

// An amount strictly above three times the UIT (3 UIT itself is not).
bool aboveThreeUit(double amount, double uit);
// An amount strictly below three times the UIT (3 UIT itself is not).
bool belowThreeUit(double amount, double uit);

} // namespace kvr::details
