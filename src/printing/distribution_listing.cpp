#include "detail_listing.h"

#include "vb_text.h"

#include <array>

// The profit distribution: each beneficiary of a distribution with the
// date it was agreed, the taxable base, the retention and the payment date.
namespace kvr {

namespace {

// Each column's rules clear of the longest text of its cells and heading.
const std::array<HeadingFrame, 7> kFrames{{
    {150, 11200},
    {150, 1300},
    {150, 2950},
    {150, 5350},
    {150, 6500},
    {150, 8200},
    {150, 10040},
}};

const std::array<HeadingText, 11> kTexts{{
    {500, 0, "Tipo"},
    {250, 1, "Documento"},
    {1350, 0, "Nro. Documento"},
    {3100, 0, "Nombre o Razon Social"},
    {5400, 0, "  Fecha"},
    {5450, 1, " Acuerdo "},
    {6600, 0, "Base Imponible"},
    {8300, 0, "  Retención del"},
    {8300, 1, "      4.1 %"},
    {10070, 0, "Fecha Pago"},
    {10070, 1, "Util.Distr."},
}};

// The heading block of the listing (pCabeceraDistribucion).
const ListingHeading kCabeceraDistribucion{"DISTRIBUCION DE UTILIDADES", kFrames, kTexts};

// A person's surnames and given names, or else the company's name; cut to
// the width of the column.
QString beneficiaryName(const ListingCell& cell) {
    return vb::Left(personOrBusinessName(cell), 23);
}

const std::array<ListingColumn, 7> kColumns{{
    {190, "tipo_doc", docTypeName, Fit::Texto, 12},
    {1400, "nro_doc", storedText, Fit::Texto, 15},
    {3000, "des_razon", beneficiaryName, Fit::Texto, 23},
    {5300, "fec_dist_div", dayMonthYearText, Fit::Numero, 11},
    {6600, "mto_imp_base", maskedNumber, Fit::Numero, 15, "###,###,###,###"},
    {8200, "mto_retenc", maskedNumber, Fit::Numero, 18, "###,###,###,###.##"},
    {10050, "fec_pago", dayMonthYearText, Fit::Numero, 11},
}};

} // namespace

const DetailListing kDistribucionUtilidades{&PresenceFlags::gbHayReduit, kCabeceraDistribucion,
                                            "FQZNREDUIT", "", kColumns};

} // namespace kvr
