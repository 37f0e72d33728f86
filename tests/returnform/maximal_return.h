#pragma once

#include "db_database.h"

#include <QString>
#include <QStringList>

// A stored return as large as the form lets it grow, for the save's crash test
// and benchmark: every detail list at its cap, every box of the form stored,
// every topic answered so that the save keeps all its lists, sixteen months of
// payments on account and the whole trial balance with amounts. Mining and
// hydrocarbons exclude each other on the form: hydrocarbons is answered Yes,
// so the save drops the stored mining list (a whole table the save empties).
namespace kvr::test {

// How many rows each list gets (0: as many as its cap allows) and which
// industry is answered Yes (mining, or else hydrocarbons); the other one's
// list is stored too, for the save to drop.
struct ReturnFill {
    int rowsPerList = 0;
    bool mining = false;
};

// Writes the return of `ruc` (2006, 0QZN) into the final tables, in one
// transaction. The database holds the host tables after an upgrade.
void fillMaximalReturn(db::Database& db, const QString& ruc, const ReturnFill& fill = {});

// The final tables of a return: the header, the boxes, the payments on account
// and the final table of every family that has a working copy.
QStringList maximalReturnTables();

// The rows of `table` that belong to the return of `ruc`, each row's columns
// joined by "|" (Null as "<null>"), sorted as text.
QStringList returnRowsOf(db::Database& db, const QString& table, const QString& ruc);

} // namespace kvr::test
