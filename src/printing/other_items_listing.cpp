#include "annex_printout.h"
#include "detail_listing.h"

#include <array>

// The detail rows of boxes that have a kind of their own: the items by legal
// norm behind the "Otros" line of the additions (103) and deductions (105)
// and behind boxes 125 and 136, the tax paid abroad by country (123) and the
// investments by company (150 and any other box), 50 a page.
namespace kvr {

namespace {

const char* const kItemAmountMask = "###,###,###,###";

// Items by legal norm; the norm type is named by PARAM 833.
const std::array<HeadingFrame, 5> kCreditFrames{{
    {200, 11200},
    {200, 2300},
    {200, 4700},
    {200, 6000},
    {200, 8800},
}};
const std::array<HeadingText, 5> kCreditTexts{{
    {250, 0, "Tipo de norma"},
    {2400, 0, "Número"},
    {4800, 0, "Año"},
    {6100, 0, "Articulo"},
    {9100, 0, "Monto"},
}};

const std::array<ListingColumn, 5> kCreditColumns{{
    {250, "tip_norma", paramText<833, 20>, Fit::Texto, 20},
    {2500, "num_norma", storedText, Fit::Texto, 15},
    {4800, "anho_norma", storedText, Fit::Texto, 15},
    {6200, "art_norma", storedText, Fit::Texto, 15},
    {9400, "mto_credito", maskedNumber, Fit::Numero, 15, kItemAmountMask},
}};

// Tax paid abroad; the country is named by PARAM 976.
const std::array<HeadingFrame, 2> kForeignFrames{{
    {200, 11200},
    {200, 8800},
}};
const std::array<HeadingText, 2> kForeignTexts{{
    {250, 0, "Nombre del país"},
    {9100, 0, "Monto del impuesto"},
}};

const std::array<ListingColumn, 2> kForeignColumns{{
    {250, "cod_pais", paramText<976, 30>, Fit::Texto, 30},
    {9400, "mto_impuesto", maskedNumber, Fit::Numero, 15, kItemAmountMask},
}};

// Investments.
const std::array<HeadingFrame, 3> kInvestmentFrames{{
    {200, 11200},
    {200, 2300},
    {200, 8800},
}};
const std::array<HeadingText, 3> kInvestmentTexts{{
    {250, 0, "Número de RUC"},
    {2500, 0, "Razón Social"},
    {9100, 0, "Monto Invertido"},
}};
const std::array<ListingColumn, 3> kInvestmentColumns{{
    {250, "nro_ruc", storedText, Fit::Texto, 12},
    {2500, "des_razon", storedText, Fit::Texto, 40},
    {9400, "monto", maskedNumber, Fit::Numero, 15, kItemAmountMask},
}};

// The heading blocks (pCabeceraDetalleOtros): the "Otros" items of the two
// assistants under a banner of their own, every other box under "Anexo
// Casilla" and its number.
const ListingHeading kCabeceraOtros103{
    "III.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 103 (Adiciones para determinar "
    "la Renta Imponible)",
    kCreditFrames, kCreditTexts, TitleStyle::Banner};
const ListingHeading kCabeceraOtros105{
    "IV.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 105 (Deducciones para determinar "
    "la Renta Imponible)",
    kCreditFrames, kCreditTexts, TitleStyle::Banner};
const ListingHeading kCabeceraCreditos{"Anexo Casilla ", kCreditFrames, kCreditTexts,
                                       TitleStyle::AboveWithBox};
const ListingHeading kCabeceraRentaExterior{"Anexo Casilla ", kForeignFrames, kForeignTexts,
                                            TitleStyle::AboveWithBox};
const ListingHeading kCabeceraInversiones{"Anexo Casilla ", kInvestmentFrames, kInvestmentTexts,
                                          TitleStyle::AboveWithBox};

const DetailListing kOtros103{nullptr, kCabeceraOtros103, "FMBWCREDITOS", "", kCreditColumns};
const DetailListing kOtros105{nullptr, kCabeceraOtros105, "FMBWCREDITOS", "", kCreditColumns};
const DetailListing kCreditos{nullptr, kCabeceraCreditos, "FMBWCREDITOS", "", kCreditColumns};
const DetailListing kRentaExterior{nullptr, kCabeceraRentaExterior, "FMBWRTAFTEEXT", "",
                                   kForeignColumns};
const DetailListing kInversiones{nullptr, kCabeceraInversiones, "FMBWDETVAR", "",
                                 kInvestmentColumns};

// The listing of a box's detail rows.
const DetailListing& listingOf(int box) {
    switch (box) {
    case 103:
        return kOtros103;
    case 105:
        return kOtros105;
    case 125:
    case 136:
        return kCreditos;
    case 123:
        return kRentaExterior;
    default:
        return kInversiones;
    }
}

} // namespace

void pImprimeDetalleOtros(ReturnPrintJob& job, int box) {
    pImprimeListado(job, listingOf(box), box);
}

} // namespace kvr
