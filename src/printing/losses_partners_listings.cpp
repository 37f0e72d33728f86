#include "complementary_listings.h"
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

// Each column's rules clear of the longest text of its cells and heading:
// the two amounts of 18 characters take a column each.
const std::array<HeadingFrame, 8> kPerExtraFrames{{
    {150, 11200},
    {150, 1300},
    {1300, 2200},
    {2200, 3250},
    {3250, 4300},
    {4300, 5650},
    {5650, 7400},
    {7400, 9300},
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
    {9400, 0, "Perdida delitos"},
    {9400, 1, "Depend. o Terc."},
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
    {7450, "mto_caso_fort", maskedNumber, Fit::Numero, 18, kAmountWithCents, OnNull::Skip},
    {9350, "mto_del_comet", maskedNumber, Fit::Numero, 18, kAmountWithCents, OnNull::Skip},
}};

// ---- Principal partners ----

// Eight columns of 103 characters in all: each column's rules stand close
// to its cells and heading, which start together from the birth date on.
const std::array<HeadingFrame, 8> kSociosFrames{{
    {150, 11200},
    {150, 1300},
    {150, 2550},
    {150, 4150},
    {150, 6730},
    {150, 7790},
    {150, 9450},
    {150, 10110},
}};
const std::array<HeadingText, 12> kSociosTexts{{
    {250, 0, "Tipo de"},
    {250, 1, "Socio"},
    {1350, 0, "Tipo"},
    {1350, 1, "Documento"},
    {2600, 0, "Nro. Documento"},
    {4200, 0, "Nombre o Razon Social"},
    {6760, 0, "Fecha Nac."},
    {7820, 0, "Pais Resid."},
    {9480, 0, "Porc."},
    {9480, 1, "Part."},
    {10140, 0, "Fecha"},
    {10140, 1, "Socio"},
}};
// pCabeceraSocios
const ListingHeading kCabeceraSocios{"REGISTRO DE PRINCIPALES SOCIOS", kSociosFrames, kSociosTexts};

const std::array<ListingColumn, 8> kSociosColumns{{
    {190, "tipo_socio", partnerType, Fit::Texto, 12},
    {1400, "tipo_doc_socio", docTypeName, Fit::Texto, 12},
    {2600, "nro_doc_socio", storedText, Fit::Texto, 15},
    {4200, "des_nom_razon", firstChars<25>, Fit::Texto, 25},
    {6760, "fec_nac_socio", dayMonthYearText, Fit::Texto, 11},
    {7820, "cod_pais", residenceCountry, Fit::Texto, 16},
    // The six characters a percentage takes.
    {9480, "porcentaje", storedText, Fit::Numero, 6},
    {10040, "fec_cosnt_socio", dayMonthYearText, Fit::Numero, 11},
}};

// ---- Shrinkage ----

// Eight columns that take the page's whole width at their longest: each
// heading starts where its cells do, its rules close at both sides.
const std::array<HeadingFrame, 8> kMermasFrames{{
    {150, 11200},
    {150, 715},
    {150, 2265},
    {150, 3315},
    {150, 4465},
    {150, 6015},
    {150, 8165},
    {150, 9815},
}};
const std::array<HeadingText, 11> kMermasTexts{{
    {190, 0, "Inf."},
    {190, 1, "Elab."},
    {740, 0, "Nro. Inf."},
    {2290, 0, "Fecha"},
    {2290, 1, "Informe"},
    {3340, 0, "Tipo"},
    {3340, 1, "Documento"},
    {4490, 0, "Nro. Documento"},
    {6040, 0, "Nombre o Razon Social"},
    {8190, 0, "Nro. Colegiatura"},
    {9850, 0, "Monto Merma"},
}};
// pCabeceraMermas
const ListingHeading kCabeceraMermas{"DETALLE DE MERMAS", kMermasFrames, kMermasTexts};

// The report number stands under its own heading.
const std::array<ListingColumn, 8> kMermasColumns{{
    {190, "ind_inf_tecnico", storedText, Fit::Texto, 5},
    {740, "num_inf_tecnico", storedText, Fit::Texto, 15, "", OnNull::Skip},
    {2290, "fec_inf_tecnico", dayMonthYearText, Fit::Texto, 11},
    {3340, "tip_documento", docTypeName, Fit::Texto, 12},
    {4490, "num_documento", storedText, Fit::Texto, 15, "", OnNull::Skip},
    {6040, "des_nom_razon", firstChars<20>, Fit::Texto, 23},
    {8190, "num_colegiatura", storedText, Fit::Texto, 15},
    {9375, "mto_merma", maskedNumber, Fit::Numero, 18, "############"},
}};

const std::array<LegendLine, 2> kMermasLegendLines{{
    {"1", "Profesional Independiente competente y colegiado"},
    {"2", "Organismo Técnico Competente"},
}};
const ListingLegend kMermasLegend{"Informe Técnico Elaborado por :", kMermasLegendLines};

// ---- Spoilage ----

// Each column's rules clear of the longest text of its cells and heading.
const std::array<HeadingFrame, 8> kDesmedrosFrames{{
    {150, 11200},
    {150, 800},
    {150, 2025},
    {150, 3575},
    {150, 5925},
    {150, 7475},
    {150, 8525},
    {150, 9575},
}};
const std::array<HeadingText, 13> kDesmedrosTexts{{
    {250, 0, "Dest."},
    {250, 1, "Ante"},
    {900, 0, "Tipo"},
    {900, 1, "Documento"},
    {2050, 0, "Nro.Documento"},
    {3600, 0, "Nombre o"},
    {3600, 1, "Razon social"},
    {5950, 0, "Juzgado Paz"},
    {7500, 0, "Fecha"},
    {7500, 1, "VELKA"},
    {8550, 0, "Fecha"},
    {8550, 1, "Destruc."},
    {9700, 0, "Imp.Desmedro"},
}};
// pCabeceraDesmedros
const ListingHeading kCabeceraDesmedros{"DETALLE DE DESMEDROS", kDesmedrosFrames, kDesmedrosTexts};

const std::array<ListingColumn, 8> kDesmedrosColumns{{
    {190, "ind_destruccion", storedText, Fit::Texto, 5},
    {900, "tip_documento", docTypeName, Fit::Texto, 12},
    {2050, "num_documento", storedText, Fit::Texto, 15},
    {3600, "des_ape_nom", storedText, Fit::Texto, 23},
    {5950, "id_juzg_paz", firstChars<15>, Fit::Texto, 15},
    {7500, "fec_com_velka", dayMonthYearText, Fit::Texto, 11},
    {8550, "fec_destruccion", dayMonthYearText, Fit::Texto, 11},
    // Its cell starts left of its column: the amount stays clear of the rule.
    {9370, "mto_desmedro", maskedNumber, Fit::Numero, 18, "######,###,###", OnNull::Write, 9575},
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
