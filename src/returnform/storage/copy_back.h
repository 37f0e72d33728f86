#pragma once

#include "db_database.h"
#include "working_copies.h"

namespace kvr {

class FrmQZNModel;

// The copy-back of the save: for each final detail table of the return, in
// the fixed order, its rows of the return are deleted and the working rows
// copied in (with their row codes), when the table's condition on the form's
// answers holds; the trial balance and the industry statements too. Runs
// inside the caller's transaction; a refused row raises the database's Error.
void copyBackWorkingTables(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key);

// Whether the save keeps the trial balance: the return covers the income tax
// and the trial-balance question is answered "Si". Otherwise the return keeps
// no trial-balance row, not even the result of the year.
bool trialBalanceDeclared(const FrmQZNModel& form);

} // namespace kvr
