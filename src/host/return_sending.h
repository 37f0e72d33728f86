#pragma once

#include "clock.h"
#include "db_database.h"

#include <QString>
#include <vector>

// The host's send of a saved return: the copy of its rows into the history
// tables under a new sent-copy number, with the order and control numbers
// that the tax office's acknowledgement carries.
namespace kvr::host {

// The return the host sends: the period and form of every return of this system.
inline const QString kPeriodo = QStringLiteral("2006");
inline const QString kFormulario = QStringLiteral("0QZN");

// A working return that can be sent.
struct SendableReturn {
    QString ruc;
    QString nombre; // the taxpayer's name, "" when the host does not know it
};

// The saved returns of the period and form whose header says they are
// complete: a real header (not the placeholder an assistant leaves) stored
// after a save that passed the consistency check (estado 0). By RUC.
std::vector<SendableReturn> sendableReturns(db::Database& db);

// The sent-copy number the next copy of the return gets: one more than the
// largest it has, "001" for the first, always three digits.
QString nextCorrel(db::Database& db, const QString& ruc);

// What a send left in the history tables.
struct SentCopy {
    QString correl;
    QString orderNumber; // HCAB.NORDEN: the control number's value
    QString orderCheck;  // the second part of the order number, kept in box 806
    QString control;     // HCAB.CONTROL, eight digits
};

// Copies the return of `ruc` into the history twin of every sent table under
// the next correl, in one transaction: the header gets the order number, the
// control number and the sending time, box 806 the order number's second
// part. The copy is the return as its last save left it: rows declaro wrote
// at once since (the return open there, or left by a run that ended) are
// not sent, and stay where they are, as do the working rows. Raises kvr::Error, and leaves
// the history tables as they were, when the return is not sendable or a copy
// fails.
SentCopy sendReturn(db::Database& db, const QString& ruc, const Clock& clock);

} // namespace kvr::host
