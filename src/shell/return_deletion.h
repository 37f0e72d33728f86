#pragma once

#include "db_database.h"

#include <QString>
#include <QStringList>

// Deleting a stored return: every row of a working return from the final
// tables, or every row of one sent copy from the history tables.
namespace kvr {

// The rows of one working return: TIP_DOC_D 6 and these three columns.
struct DeclarationKey {
    QString docIdD; // the RUC as stored, untrimmed
    QString periodo;
    QString formulario;
};

// The rows of one sent copy: the return's key and the copy's correlative.
struct HistoryKey {
    DeclarationKey declaration;
    QString correl; // as stored, untrimmed
};

// The tables that hold a working return: the final table of each detail
// family, the trust and foreign-investment tables, then ACTA, DET and CAB
// (the header last).
QStringList finalReturnTables();

// The tables that hold a sent copy: the history twin of each detail family,
// HFMBWFIDEICO and HFMBWINVEXT, then HACTA, HDET and HCAB.
QStringList historyReturnTables();

// Deletes the return's rows from every table of finalReturnTables(), and the
// copy of its last save, in one transaction; a table the database does not have is passed over.
// Raises the failing statement's Error, and then nothing is deleted.
void deleteWorkingReturn(db::Database& db, const DeclarationKey& key);

// The same for one sent copy over historyReturnTables().
void deleteSentCopy(db::Database& db, const HistoryKey& key);

} // namespace kvr
