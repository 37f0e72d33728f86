#pragma once

#include "db_database.h"
#include "working_row.h"

#include <QString>

// The rows of one non-domiciled beneficiary of the return: its final row in
// FMBWNODOMIC, its working expense rows in TMPFMBWGNDOMRRTA and their final
// copy in FMBWGNDOMRRTA. Final rows carry their row control code. Every value
// is bound.
namespace kvr::details {

struct Beneficiary {
    DeclarationKey declaration;
    QString tipoDoc;
    QString nroDoc;
};

// The final table of the beneficiaries and the expense tables.
inline constexpr auto kBeneficiaryTable = "FMBWNODOMIC";
inline constexpr auto kWorkingExpenseTable = "TMPFMBWGNDOMRRTA";
inline constexpr auto kFinalExpenseTable = "FMBWGNDOMRRTA";

// The condition on a beneficiary's rows beside the declaration key.
ColumnValues documentOf(const Beneficiary& b);

// A row of the document in FMBWNODOMIC, whatever its Semana.
bool beneficiaryStored(db::Database& db, const Beneficiary& b);
// Adds the beneficiary's row (Semana 0) with the values beside its key and
// its row code.
void insertBeneficiary(db::Database& db, const Beneficiary& b, const ColumnValues& values);
// Rewrites the values and the row code of the beneficiary's Semana 0 row;
// false when there is none (nothing written).
bool updateBeneficiary(db::Database& db, const Beneficiary& b, const ColumnValues& values);

// The beneficiary's working expense rows.
WorkingRows workingExpenses(db::Database& db, const DeclarationKey& declaration);
// The beneficiary's final expense rows become its working rows, each with its
// row code.
void copyExpensesToFinal(db::Database& db, const Beneficiary& b);

} // namespace kvr::details
