#pragma once

#include "printout_values.h"

// The data the preview's pages print, loaded before they are drawn.
namespace kvr {

struct PreviewData {
    BoxValues sValorCasilla;
    QString sNroOrden; // a sent return's order number; "" for a working one
    QString sTelefono; // box 28
    QString sNOrdenR;  // box 5
    QString sCasilla802;
    QString sCasilla803;
    QString sCasilla804;
    QString sCasilla807;
    QString sCasilla809;
    QString sCasilla810;
    QString sCasilla811;
    QString sCasilla814;
    QString sCasilla815;
    QString sCasilla820;
    QString sCasilla860;
    QString sCodBanco;  // the payment's bank code (fCargaPago)
    QString sNroCheque; // its cheque number, "" when it has none
};

// Loads the stored boxes of the return, its order number and the named box
// fields (pConsulta). A box row whose number is not a box of the form is
// skipped.
PreviewData pConsulta(db::Database& db, const PrintedReturn& printed);

// Fills sCodBanco and sNroCheque from the return's header row when it names
// a bank; true when sCodBanco is not empty.
bool fCargaPago(db::Database& db, const PrintedReturn& printed, PreviewData& data);

// The bank's short name (PARAM 004), "" when the catalogue has no such bank.
QString GetBanco(db::Database& db, const QString& pCodBanco);

} // namespace kvr
