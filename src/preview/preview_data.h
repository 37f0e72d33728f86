#pragma once

#include "printout_values.h"

#include <array>
#include <vector>

// The data the preview's pages print, loaded before they are drawn.
namespace kvr {

// A text of a page at its x.
struct PlacedText {
    int x;
    QString text;
};

// A non-domiciled beneficiary as page 5 lists it: the fitted texts of its
// two lines and its three amounts in whole units.
struct NoDomiciliado {
    std::vector<PlacedText> linea1;
    std::vector<PlacedText> linea2;
    std::array<double, 3> montos{};
};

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
    QString sCodBanco;                         // the payment's bank code (fCargaPago)
    QString sNroCheque;                        // its cheque number, "" when it has none
    std::vector<NoDomiciliado> noDomiciliados; // in name order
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
