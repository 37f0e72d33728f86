#pragma once

#include "frm_qzn_part.h"

#include <QString>

namespace kvr {

// The checks of the return shown in the return form: the full check that
// writes the inconsistency file, its silent twin that decides the header's
// state, and the interactive check of the identification tab.
class FrmQZNValidation : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // The name of the inconsistency file in the system folder.
    static QString messagesFile(const QString& gsSysPath);

    // The full check. Creates the inconsistency file (Mens.txt) in the system
    // folder anew, refuses a new return without a taxpayer, writes one line
    // (Windows-1252, CR LF) for every failing rule of the catalogue and ends
    // with the closing checks of the accountant's and the legal
    // representative's documents. False when it stopped at the taxpayer, at a
    // closing check or at a file it could not write (each with its message);
    // True otherwise, whether lines were written or not (giHayErrores says so).
    bool ValidaDeclaracion(const QString& gsSysPath);

    // The silent check: the same rules, nothing written or shown; false at
    // the first failing rule, true when every rule passes.
    bool DeclaracionCompleta();

    // After a full check: 1 when a rule wrote a line, 0 otherwise; the text of
    // the last line written (kept when nothing failed).
    int giHayErrores = 0;
    QString gsMensaje;

private:
    bool closingChecks();
    void refuse(const QString& message, const QString& focus);
};

} // namespace kvr
