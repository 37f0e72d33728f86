#pragma once

#include "db_database.h"

#include <QString>
#include <utility>
#include <vector>

namespace kvr {

class FrmQZNModel;

// The key of the return being saved, taken once at the start of the save:
// the working RUC (the taxpayer chosen for a new return, the RUC field of an
// opened one), the form's RUC member, the period and the form number. The
// save writes only when both RUCs are the same eleven digits.
struct SaveKey {
    QString workingRuc;
    QString sRuc;
    QString periodo;
    QString formulario;
};

// The statement that deletes the stored box rows of the saved return; its
// parameters are the key's sRuc, periodo and formulario, and callers add
// their conditions on CASILLA.
QString deleteStoredBoxesSql();

// The return declares no income tax: it is not subject to it, or its
// income-tax tabs are off. Its save clears the income-tax boxes, the tax
// among them.
bool clearsIncomeTaxTopics(const FrmQZNModel& form);

// The boxes and working rows of the topics answered No: the income-tax topics
// of a return not subject to income tax (or whose income-tax tabs are off),
// the working rows of an empty box 278, and the stored box ranges that an
// answer dropped.
void clearTopicsAnsweredNo(FrmQZNModel& form, db::Database& db, const SaveKey& key);

// The header row with its payment data, the state found by the silent check
// and the rectification indicator; sets giEstadoDecl to 1 or 3.
void writeHeaderRow(FrmQZNModel& form, db::Database& db, const SaveKey& key);

// The box rows: the stored rows deleted but the ranges other dialogs own, the
// box list by rectification scope, the single boxes of the identification
// answers, the payment control and the fixed values.
void writeBoxRows(FrmQZNModel& form, db::Database& db, const SaveKey& key);

// The payments on account: the factor of every working row, the stored rows
// replaced by the working rows, and box 284 with the monthly payments.
void writePaymentsOnAccount(FrmQZNModel& form, db::Database& db, const SaveKey& key);

} // namespace kvr
