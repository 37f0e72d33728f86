#pragma once

#include "db_database.h"
#include "utilitarios.h"

#include <QString>
#include <QStringList>

namespace kvr {

class FrmQZNModel;

// The trial-balance listing: the working trial balance (TMPFMBWBALANCE)
// written as a fixed-width text file "KVR0QZN_<RUC>.txt" in the TMP folder,
// in Windows-1252 with CR LF line ends. Six header lines, then one line of
// 220 characters for every account that has at least one amount.

// The listing's file name for a taxpayer number of 11 digits (blanks around
// it ignored); "" for any other text, which names no file.
QString balanceListingFileName(const QString& ruc);

// The six header lines; line 3 shows `ruc` as the form holds it.
QStringList balanceListingHeader(const QString& ruc);

// The account lines of the listing, or the account that keeps it from being
// written.
struct BalanceListingAccounts {
    QStringList lines;
    // The code of the first account with an amount longer than its 15
    // characters ("" when every amount fits). The 14 columns stand side by
    // side under their titles in lines of 220 characters, so a field cannot
    // widen, and a number is never cut: such a trial balance gets no listing.
    QString tooLongAccount;
};

// One line per account of the working trial balance with an amount, in the
// table's order: the account code fitted to 7 characters after 3 blanks,
// then the 14 amounts each right-aligned in 15 characters.
BalanceListingAccounts balanceListingAccounts(db::Database& db, const cUtilitarios& util);

// The message that refuses the listing because of that account's amount.
QString amountTooLongMessage(const QString& account);

// The Generar Archivo button of the trial-balance page (cmdArchivo_Click):
// writes the listing of the return shown into `tmpFolder` (the session's
// gsDirTmp) and tells where it is. An empty trial balance writes nothing and
// says nothing; a RUC that is not 11 digits, or a file that cannot be
// written, is told and nothing is left half-written. True when the file was
// written.
bool cmdArchivo_Click(FrmQZNModel& form, const QString& tmpFolder);

// Installs the button's handler on the form's model, over the TMP folder
// that the form's services name.
void installBalanceListing(FrmQZNModel& form);

} // namespace kvr
