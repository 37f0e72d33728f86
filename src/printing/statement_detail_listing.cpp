#include "annex_printout.h"
#include "detail_listing.h"

#include <array>

// The counterparties behind a financial-statement box: each one's document,
// name and balance at the end of the year, 50 a page under the heading
// "Anexo Casilla" and the box number.
namespace kvr {

namespace {

const std::array<HeadingFrame, 4> kDetalleEFFrames{{
    {200, 11200},
    {200, 2300},
    {200, 4700},
    {200, 8800},
}};

const std::array<HeadingText, 4> kDetalleEFTexts{{
    {250, 0, "Tipo de documento"},
    {2500, 0, "Número de documento"},
    {4800, 0, "Nombre o Razón Social"},
    {9100, 0, "Saldo al 31/12/2006"},
}};

// The heading block of the listing (pCabeceraDetalleEF).
const ListingHeading kCabeceraDetalleEF{"Anexo Casilla ", kDetalleEFFrames, kDetalleEFTexts,
                                        TitleStyle::AboveWithBox};

// A person's name is longer than the column: the fit keeps its first 30
// characters, as it does with a business name.
const std::array<ListingColumn, 4> kDetalleEFColumns{{
    {250, "tipo_doc", docTypeName, Fit::Texto, 12},
    {2500, "nro_doc", storedText, Fit::Texto, 15},
    {4800, "des_razon", personOrBusinessName, Fit::Texto, 30},
    {9400, "saldo", maskedNumber, Fit::Numero, 15, "###,###,###,###"},
}};

const DetailListing kDetalleEF{nullptr, kCabeceraDetalleEF, "FMBWCASEF", "", kDetalleEFColumns};

} // namespace

void pImprimeDetalleEF(ReturnPrintJob& job, int box) {
    pImprimeListado(job, kDetalleEF, box);
}

} // namespace kvr
