#pragma once

#include "db_database.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kvr {

class FrmQZNModel;

// The return whose rows the working tables take: its key, and for a sent copy
// its correlative (the rows then come from the history tables).
struct WorkingCopyKey {
    QString ruc;
    QString periodo;
    QString formulario;
    bool historico = false;
    QString correl;
};

// A taxpayer number as the statements take it: eleven digits, blanks around
// them ignored. Any other text gives "": a key without a RUC selects no rows
// and reaches no statement.
QString keyRuc(const QString& text);

// The payments on account: TMPACTA emptied and filled with the return's rows
// of ACTA (HACTA for a sent copy), in key order. The load runs it twice
// (before and after the identification data are in place).
void copyPaymentsOnAccount(db::Database& db, const WorkingCopyKey& key);

// Empties the working table of the financial-statement counterparties (the
// load does so once before the identification data, once more in its copy).
void emptyCounterparties(db::Database& db);

// Every detail family of the return, in the load's order: each working table
// emptied and filled from its final (or history) table in key order, with the
// columns that the working row computes instead of copying; then what follows
// each copy (the form's lists bound to the working rows of the return's key
// with their value items, the sums of the mining and hydrocarbons statements
// and box 142); then the working trial balance seeded from the chart of
// accounts with the stored amounts, and the vehicle list bound.
void copyDetailFamilies(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key);

// Every list of the form bound to a working table loaded again with the rows
// of the key (the lists of a new return follow the taxpayer it adopts).
void loadWorkingLists(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key);

// The working rows of the return of `from` moved under the taxpayer `to`, in
// every working table keyed by the return. The working tables hold the
// return being edited alone: rows already under `to` there were written by
// none of its lists and give way. Runs in the caller's transaction.
void moveWorkingRows(db::Database& db, const WorkingCopyKey& from, const QString& to);

// The working tables that the opening fills, in the order it fills them.
QStringList workingTableNames();

// The working trial balance seeded afresh: every account of the chart but 891,
// in account order, its description trimmed and cut to 80 characters, no
// amounts. Also the trial balance's delete command.
void pInicializaBalance(db::Database& db);

// The working trial balance seeded as above with the amounts that the return
// stored for each account merged in by account code (an account that the
// chart no longer has is left out).
void seedWorkingBalance(db::Database& db, const WorkingCopyKey& key);

// The column totals of the working trial balance into the footers of its list
// and the result of the year into boxes 240 to 243. Also after the row editor
// and the import.
void pMuestraTotalesBalance(FrmQZNModel& form, db::Database& db);

// The texts of boxes 240 to 243, the result of the year, in that order.
using ResultOfTheYear = std::array<QString, 4>;
inline constexpr int kFirstResultOfTheYearBox = 240;

// The result of the year of a trial balance without amounts (every account of
// the chart but 891 empty): what boxes 240 to 243 read when a return that
// keeps no trial balance is opened again.
ResultOfTheYear resultOfAnEmptyTrialBalance(db::Database& db);

// The sums of the mining working rows into the three hidden totals and the
// REI scan that sets box 142 (also after the mining list's buttons).
void deriveMiningFigures(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key);

// The sum of the hydrocarbons income tax into its hidden total and the REI
// scan that opens or closes box 142 (also after the hydrocarbons list's buttons).
void deriveHydrocarbonFigures(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key);

} // namespace kvr
