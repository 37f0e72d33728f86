#include "complementary_listings.h"
#include "fitted_amount.h"
#include "listing_texts.h"
#include "param_lookups.h"

#include <array>

// The listings of extraordinary losses, principal partners, shrinkage and
// spoilage.
namespace kvr {

namespace {

const char* const kAmountWithCents = "###,###,###,###.#0";

QString yesNo(const ListingCell& cell) {
    return fIndicadorSiNo(cell.value());
}

QString partnerType(const ListingCell& cell) {
    return fTipoSocio(cell.value());
}

// The name of the partner's country of residence, cut to its column: its
// first 16 characters end clear of the percentage beside it.
QString residenceCountry(const ListingCell& cell) {
    const QString code = cell.value();
    return code.isEmpty() ? QString()
                          : fValorParametro(cell.db, QStringLiteral("976"), code, 35, 1).left(16);
}

// ---- Extraordinary losses ----

const std::array<HeadingFrame, 8> kPerExtraFrames{{
    {200, 11200},
    {200, 1250},
    {1250, 2200},
    {2200, 3200},
    {3200, 4300},
    {4300, 5700},
    {5700, 7400},
    {7400, 9600},
}};
const std::array<HeadingText, 16> kPerExtraTexts{{
    {500, 0, "Fecha"},
    {250, 1, "Perd. Ext."},
    {1350, 0, "Perd."},
    {1350, 1, "Indem.S."},
    {2300, 0, "H. Inut."},
    {2300, 1, "Acción J."},
    {3400, 0, "Hecho"},
    {3400, 1, "Prob. J."},
    {4400, 0, "Fecha"},
    {4400, 1, "Res. Jud."},
    {5800, 0, "Identif."},
    {5800, 1, "Juzgado"},
    {7600, 0, "Perdida Caso"},
    {7600, 1, "Fortuito, Fuerza"},
    {9700, 0, "Perdida delitos"},
    {9700, 1, "Depend. o Terc."},
}};
// pCabeceraPerExtra
const ListingHeading kCabeceraPerExtra{"DETALLE DE PERDIDAS EXTRAORDINARIAS", kPerExtraFrames,
                                       kPerExtraTexts};

const std::array<ListingColumn, 8> kPerExtraColumns{{
    {190, "fec_perd_extra", dayMonthYearText, Fit::Texto, 12},
    {1400, "ind_perd_cub", yesNo, Fit::Texto, 8},
    {2300, "ind_hech_inut", yesNo, Fit::Texto, 8},
    {3300, "ind_hech_delic", yesNo, Fit::Texto, 8},
    {4400, "fec_res_judic", dayMonthYearText, Fit::Texto, 23},
    {5700, "ind_ident_juz", paramText<836, 15>, Fit::Texto, 15},
    {7500, "mto_caso_fort", maskedNumber, Fit::Numero, 18, kAmountWithCents, OnNull::Skip},
    // Its cell starts under the end of the cell before it.
    {9200, "mto_del_comet", maskedNumber, Fit::Numero, 18, kAmountWithCents, OnNull::Skip,
     7500 + 18 * kCharTwips},
}};

// ---- Principal partners ----

const std::array<HeadingFrame, 8> kSociosFrames{{
    {200, 11200},
    {200, 1250},
    {200, 2500},
    {200, 4150},
    {200, 6700},
    {200, 7800},
    {200, 9550},
    {200, 10100},
}};
const std::array<HeadingText, 12> kSociosTexts{{
    {250, 0, "Tipo de"},
    {250, 1, "Socio"},
    {1350, 0, "Tipo"},
    {1350, 1, "Documento"},
    {2600, 0, "Nro. Documento"},
    {4200, 0, "Nombre o Razon Social"},
    {6800, 0, "Fecha Nac."},
    {7900, 0, "Pais Resid."},
    {9650, 0, "Porc."},
    {9650, 1, "Part."},
    {10200, 0, "Fecha"},
    {10200, 1, "Socio"},
}};
// pCabeceraSocios
const ListingHeading kCabeceraSocios{"REGISTRO DE PRINCIPALES SOCIOS", kSociosFrames, kSociosTexts};

const std::array<ListingColumn, 8> kSociosColumns{{
    {190, "tipo_socio", partnerType, Fit::Texto, 12},
    {1400, "tipo_doc_socio", docTypeName, Fit::Texto, 12},
    {2700, "nro_doc_socio", storedText, Fit::Texto, 15},
    {4200, "des_nom_razon", firstChars<25>, Fit::Texto, 25},
    {6900, "fec_nac_socio", dayMonthYearText, Fit::Texto, 11},
    {8000, "cod_pais", residenceCountry, Fit::Texto, 16},
    // The six characters a percentage takes, ending clear of the date.
    {9640, "porcentaje", storedText, Fit::Numero, 6},
    {10200, "fec_cosnt_socio", dayMonthYearText, Fit::Numero, 11},
}};

// ---- Shrinkage ----

const std::array<HeadingFrame, 8> kMermasFrames{{
    {200, 11200},
    {200, 800},
    {200, 2000},
    {200, 3000},
    {200, 4250},
    {200, 5750},
    {200, 8000},
    {200, 9600},
}};
const std::array<HeadingText, 11> kMermasTexts{{
    {250, 0, "Inf."},
    {250, 1, "Elab."},
    {900, 0, "Nro. Inf."},
    {2100, 0, "Fecha"},
    {2100, 1, "Informe"},
    {3100, 0, "Tipo"},
    {3100, 1, "Documento"},
    {4350, 0, "Nro. Documento"},
    {5850, 0, "Nombre o Razon Social"},
    {8100, 0, "Nro. Colegiatura"},
    {9700, 0, "Monto Merma"},
}};
// pCabeceraMermas
const ListingHeading kCabeceraMermas{"DETALLE DE MERMAS", kMermasFrames, kMermasTexts};

// The report number stands inside the first heading column.
const std::array<ListingColumn, 8> kMermasColumns{{
    {190, "ind_inf_tecnico", storedText, Fit::Texto, 5},
    {500, "num_inf_tecnico", storedText, Fit::Texto, 15, "", OnNull::Skip},
    {2000, "fec_inf_tecnico", dayMonthYearText, Fit::Texto, 11},
    {3100, "tip_documento", docTypeName, Fit::Texto, 12},
    {4350, "num_documento", storedText, Fit::Texto, 15, "", OnNull::Skip},
    {5850, "des_nom_razon", firstChars<20>, Fit::Texto, 23},
    {8100, "num_colegiatura", storedText, Fit::Texto, 15},
    {9400, "mto_merma", maskedNumber, Fit::Numero, 18, "############"},
}};

const std::array<LegendLine, 2> kMermasLegendLines{{
    {"1", "Profesional Independiente competente y colegiado"},
    {"2", "Organismo Técnico Competente"},
}};
const ListingLegend kMermasLegend{"Informe Técnico Elaborado por :", kMermasLegendLines};

// ---- Spoilage ----

const std::array<HeadingFrame, 8> kDesmedrosFrames{{
    {200, 11200},
    {200, 800},
    {200, 2000},
    {200, 3500},
    {200, 5700},
    {200, 7350},
    {200, 8500},
    {200, 9600},
}};
const std::array<HeadingText, 13> kDesmedrosTexts{{
    {250, 0, "Dest."},
    {250, 1, "Ante"},
    {900, 0, "Tipo"},
    {900, 1, "Documento"},
    {2050, 0, "Nro.Documento"},
    {3600, 0, "Nombre o"},
    {3600, 1, "Razon social"},
    {5800, 0, "Juzgado Paz"},
    {7450, 0, "Fecha"},
    {7450, 1, "VELKA"},
    {8600, 0, "Fecha"},
    {8600, 1, "Destruc."},
    {9700, 0, "Imp.Desmedro"},
}};
// pCabeceraDesmedros
const ListingHeading kCabeceraDesmedros{"DETALLE DE DESMEDROS", kDesmedrosFrames, kDesmedrosTexts};

const std::array<ListingColumn, 8> kDesmedrosColumns{{
    {190, "ind_destruccion", storedText, Fit::Texto, 5},
    {900, "tip_documento", docTypeName, Fit::Texto, 12},
    {2050, "num_documento", storedText, Fit::Texto, 15},
    {3600, "des_ape_nom", storedText, Fit::Texto, 23},
    {5800, "id_juzg_paz", firstChars<15>, Fit::Texto, 15},
    {7450, "fec_com_velka", dayMonthYearText, Fit::Texto, 11},
    {8600, "fec_destruccion", dayMonthYearText, Fit::Texto, 11},
    // Its cell starts under the end of the date before it.
    {9300, "mto_desmedro", maskedNumber, Fit::Numero, 18, "######,###,###", OnNull::Write,
     8600 + 11 * kCharTwips},
}};

const std::array<LegendLine, 2> kDesmedrosLegendLines{{
    {"1", "Notario Publico"},
    {"2", "Juez de Paz"},
}};
const ListingLegend kDesmedrosLegend{"Destrucción efectuada ante :", kDesmedrosLegendLines};

} // namespace

const DetailListing kPerdidasExtraordinarias{&PresenceFlags::gbHayPerExtra, kCabeceraPerExtra,
                                             "FMBWPEREXTRA", "", kPerExtraColumns};
const DetailListing kSocios{&PresenceFlags::gbHaySocios, kCabeceraSocios, "FMBWSOCIOS", "",
                            kSociosColumns};
const DetailListing kMermas{
    &PresenceFlags::gbHayMermas, kCabeceraMermas, "FMBWMERMAS", "", kMermasColumns, &kMermasLegend};
const DetailListing kDesmedros{&PresenceFlags::gbHayDesmedros,
                               kCabeceraDesmedros,
                               "FMBWDESMEDROS",
                               "",
                               kDesmedrosColumns,
                               &kDesmedrosLegend};

} // namespace kvr
