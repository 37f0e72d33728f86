#include "complementary_listings.h"

#include <array>

// The listings of royalties, financial operations (administered for the
// taxpayer and for others), rentals paid and reorganised companies.
namespace kvr {

namespace {

// ---- Royalties ----

const std::array<HeadingFrame, 5> kRegaliasFrames{{
    {150, 11200},
    {150, 1800},
    {150, 3200},
    {150, 5700},
    {150, 9000},
}};
const std::array<HeadingText, 8> kRegaliasTexts{{
    {250, 0, "Fecha"},
    {250, 1, "Contrato"},
    {1900, 0, "Tipo"},
    {1900, 1, "Documento"},
    {3300, 0, "Nro.Documento"},
    {5800, 0, "Nombre Beneficiario"},
    {5800, 1, "Domiciliado"},
    {9100, 0, "Monto Devengado"},
}};
// pCabeceraRegalias
const ListingHeading kCabeceraRegalias{"REGALIAS A BENEFICIARIOS DOMICILIADOS", kRegaliasFrames,
                                       kRegaliasTexts};

const std::array<ListingColumn, 5> kRegaliasColumns{{
    {190, "fec_contrato", dayMonthYearText, Fit::Texto, 11},
    {1900, "tip_documento", docTypeName, Fit::Texto, 12},
    {3300, "num_documento", storedText, Fit::Texto, 15},
    {5800, "des_ape_nom", firstChars<30>, Fit::Texto, 30},
    {9300, "mto_regalia", maskedNumber, Fit::Numero, 18, "###,###,###,###.#0"},
}};

// ---- Financial operations ----

// Each column's rules clear of the longest text of its cells and heading.
const std::array<HeadingFrame, 5> kOperFinFrames{{
    {150, 11200},
    {150, 1300},
    {150, 2950},
    {150, 6050},
    {150, 9100},
}};
const std::array<HeadingText, 8> kOperFinTexts{{
    {500, 0, "Tipo"},
    {250, 1, "Documento"},
    {1350, 0, "Nro. Documento"},
    {3100, 0, "Nombre o Razon Social"},
    {6100, 0, "  Fecha"},
    {6150, 1, " Contrato"},
    {9150, 0, "Plazo de "},
    {9150, 1, "Duración en Años"},
}};
// pCabeceraOperFin of each kind of operation.
const ListingHeading kCabeceraAdministradas{"OPERACIONES FINANCIERAS QUE LE HAN ADMINISTRADO",
                                            kOperFinFrames, kOperFinTexts};
const ListingHeading kCabeceraTerceros{"OPERACIONES FINANCIERAS ADMINISTRADAS A TERCEROS",
                                       kOperFinFrames, kOperFinTexts};

// The term stands at a different x in each kind, under the same heading.
const std::array<ListingColumn, 5> kAdministradasColumns{{
    {190, "tip_documento", docTypeName, Fit::Texto, 12},
    {1400, "num_documento", storedText, Fit::Texto, 15},
    {3000, "des_nom_razon", firstChars<23>, Fit::Texto, 23},
    {6000, "fec_contrato", dayMonthYearText, Fit::Numero, 11},
    {9050, "plazo_durac", storedText, Fit::Numero, 11},
}};
const std::array<ListingColumn, 5> kTercerosColumns{{
    {190, "tip_documento", docTypeName, Fit::Texto, 12},
    {1400, "num_documento", storedText, Fit::Texto, 15},
    {3000, "des_nom_razon", firstChars<23>, Fit::Texto, 23},
    {6000, "fec_contrato", dayMonthYearText, Fit::Numero, 11},
    {10050, "plazo_durac", storedText, Fit::Numero, 11},
}};

// ---- Rentals ----

const std::array<HeadingFrame, 5> kAlquilerFrames{{
    {150, 11200},
    {150, 5250},
    {5250, 7200},
    {7200, 8950},
    {8950, 11200},
}};
const std::array<HeadingText, 6> kAlquilerTexts{{
    {250, 0, "Apellidos y nombres,denominación o razón social "},
    {250, 1, "del que le alquila o sub-alquila los bienes"},
    {5350, 0, "Tipo Documento"},
    {7300, 0, "Número Documento"},
    {9000, 0, "Monto anual alquiler"},
    {9800, 1, "(S/.)"},
}};
// pCabeceraAlquiler
const ListingHeading kCabeceraAlquiler{"ALQUILERES PAGADOS", kAlquilerFrames, kAlquilerTexts};

const std::array<ListingColumn, 4> kAlquilerColumns{{
    {190, "des_nom_razon", storedText, Fit::Texto, 43},
    {5400, "Tipo_doc", docTypeName, Fit::Texto, 15},
    {7300, "nro_doc", storedText, Fit::Texto, 17},
    {9400, "mto_alquiler", maskedNumber, Fit::Numero, 17, "############,###"},
}};

// ---- Reorganised companies ----

const std::array<HeadingFrame, 3> kReorganizacionFrames{{
    {150, 10500},
    {150, 1600},
    {1600, 10500},
}};
const std::array<HeadingText, 2> kReorganizacionTexts{{
    {250, 0, "Número de RUC"},
    {5350, 0, "Razón Social"},
}};
// pCabeceraReorganizacion
const ListingHeading kCabeceraReorganizacion{"REORGANIZACIÓN DE SOCIEDADES", kReorganizacionFrames,
                                             kReorganizacionTexts};

const std::array<ListingColumn, 2> kReorganizacionColumns{{
    {190, "nro_ruc", storedText, Fit::Texto, 15},
    {2000, "des_razon", storedText, Fit::Texto, 45},
}};

} // namespace

const DetailListing kRegalias{&PresenceFlags::gbHayRegalias, kCabeceraRegalias, "FMBWREGALIAS", "",
                              kRegaliasColumns};
const DetailListing kOperacionesAdministradas{&PresenceFlags::gbHayOperFin1, kCabeceraAdministradas,
                                              "FMBWOPERFIN", " AND ind_tipo_oper = 1",
                                              kAdministradasColumns};
const DetailListing kOperacionesTerceros{&PresenceFlags::gbHayOperFin2, kCabeceraTerceros,
                                         "FMBWOPERFIN", " AND ind_tipo_oper = 2", kTercerosColumns};
const DetailListing kAlquileres{&PresenceFlags::gbHayAlquiler, kCabeceraAlquiler, "FMBWALQUILER",
                                "", kAlquilerColumns};
const DetailListing kReorganizacion{&PresenceFlags::gbHayDetVar, kCabeceraReorganizacion,
                                    "FMBWDETVAR", " AND Casilla = '278'", kReorganizacionColumns};

} // namespace kvr
