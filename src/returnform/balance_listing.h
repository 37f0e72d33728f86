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

// One line per account of the working trial balance with an amount, in the
// table's order: the account code fitted to 7 characters after 3 blanks,
// then the 14 amounts each fitted to 15 characters.
QStringList balanceListingAccounts(db::Database& db, const cUtilitarios& util);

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
