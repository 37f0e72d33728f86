/*
 * Loads the data the preview pages print. `pConsulta` takes the stored box values and order number
 * from `pCargaValores`, then copies thirteen boxes into named fields through a table of pointers
 * to members. `fCargaPago` adds the bank code and cheque number, and `GetBanco` looks up a bank's
 * name.
 */
#include "preview_data.h"

#include <array>

namespace kvr {

namespace {

// Pairs a box number with the PreviewData field that receives a copy of its value.
struct NamedBox {
    int box;
    QString PreviewData::*field;
};

// The boxes the pages print from a field of their own.
const std::array<NamedBox, 13> kNamedBoxes{{
    {5, &PreviewData::sNOrdenR},
    {28, &PreviewData::sTelefono},
    {802, &PreviewData::sCasilla802},
    {803, &PreviewData::sCasilla803},
    {804, &PreviewData::sCasilla804},
    {807, &PreviewData::sCasilla807},
    {809, &PreviewData::sCasilla809},
    {810, &PreviewData::sCasilla810},
    {811, &PreviewData::sCasilla811},
    {814, &PreviewData::sCasilla814},
    {815, &PreviewData::sCasilla815},
    {820, &PreviewData::sCasilla820},
    {860, &PreviewData::sCasilla860},
}};

} // namespace

PreviewData pConsulta(db::Database& db, const PrintedReturn& printed) {
    LoadedValues loaded = pCargaValores(db, printed);
    PreviewData data;
    data.sValorCasilla = std::move(loaded.gaCasillas);
    data.sNroOrden = std::move(loaded.gsNOrden);
    // Must run after `sValorCasilla` is moved in, since each named field is read from it.
    for (const NamedBox& named : kNamedBoxes) {
        data.*named.field = data.sValorCasilla[named.box];
    }
    return data;
}

bool fCargaPago(db::Database& db, const PrintedReturn& printed, PreviewData& data) {
    BankCheque bank = fBancoCheque(db, printed);
    // An empty bank code leaves the fields as they were, so the result reflects any code `data`
    // already held.
    if (!bank.codBanco.isEmpty()) {
        data.sCodBanco = std::move(bank.codBanco);
        data.sNroCheque = std::move(bank.numCheque);
    }
    return !data.sCodBanco.isEmpty();
}

QString GetBanco(db::Database& db, const QString& pCodBanco) {
    return fNombreBanco(db, pCodBanco);
}

} // namespace kvr
