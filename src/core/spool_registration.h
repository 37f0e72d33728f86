#pragma once

#include "clock.h"
#include "db_database.h"

#include <QString>

namespace kvr {

// Registers a new report spool file: the next sequence number of the report
// code (six digits) and the next file number over all codes (eight digits +
// ".PRN"), both taken numerically, in one immediate transaction with the new
// SPOOL row (a savepoint of the transaction already open), so two programs
// never get the same file. Returns the file name. Programs register their
// reports through ReportRegistration, whose commit lands the row only once
// the report is in place.
// A row whose number is empty or not all digits is passed over; a file
// number past eight digits raises Error 6.
// The row's Fecha is the clock's now.
QString fRegistraSpool(db::Database& db, const QString& codRep, int tipDoc, const QString& docId,
                       const QString& usuario, const Clock& clock);

} // namespace kvr
