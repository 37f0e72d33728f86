#include "statement_sheet.h"

// The statement of one hydrocarbons lot (TMPFQZNHIDROCAR): line k is column
// k + 5 of the table.
namespace kvr::details {

namespace {

using K = LineKeys;
using S = Shown;
using T = Stored;
using O = Opens;

std::vector<StatementLine> lines() {
    std::vector<StatementLine> lines =
        openingLines("nro_lote", "N°de Lote en Exploración y/o Explotación o Actividad",
                     "Descripción del Lote en Exploración y/o Explotación o Actividad",
                     "Plazo de Duración del Convenio (Años)");
    const std::vector<StatementLine> rest{
        {17, "mto_per_ot_cnt", "Pérdida de otros contratos o activid. relacionad.", K::Digits,
         S::Parenthesised, T::Negative},
        {18, "mto_adiciones", "Adiciones", K::Assistant, S::Plain, T::AsIs, O::Assistant},
        {19, "mto_deduccione", "Deducciones", K::Assistant, S::Parenthesised, T::Negative,
         O::Assistant},
        {20, "mto_tot_renta", "Total Renta Imponible", K::Digits, S::Plain, T::AsIs, O::Shown},
        {21, "mto_tot_perdida", "Total Pérdida ", K::Digits, S::Parenthesised, T::Negative,
         O::Shown},
        {22, "mto_per_ejer_a", "Pérdida de Ejercicios anteriores", K::Digits, S::Parenthesised,
         T::Negative},
        {23, "mto_inv_amazon", "Inversiones en la Amazonía", K::Digits, S::Parenthesised,
         T::Negative, O::Closed},
        {24, "mto_rta_neta_im", "Renta Neta Imponible", K::Digits, S::Plain, T::AsIs, O::Computed},
        {25, "tasa_imp_renta", "Tasa del Impto a la Renta aplicada", K::Rate, S::Rate, T::AsIs,
         O::Open, 6},
        {26, "mto_imp_min_renta", "Impuesto Mínimo a la Renta"},
        {27, "mto_imp_renta", "Impuesto a la Renta", K::Digits, S::Plain, T::AsIs, O::Shown},
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// What a change of each line recalculates.
std::vector<ChangeRow> changes() {
    using enum Step;
    return {
        {{11, 12}, {pVerificaExcluyentes, Calcular_Util_Perd}},
        {{8, 9, 10, 13, 14}, {Calcular_Util_Perd}},
        {{15, 16}, {OtherContractsRule, CalcularTot_RtaImp_Perd}},
        {{17, 18, 19}, {CalcularTot_RtaImp_Perd}},
        {{20, 21}, {AmazonRule, CalcularRenta_Neta_Imponible}},
        {{22, 23}, {CalcularRenta_Neta_Imponible}},
        {{24, 25, 26}, {CalcularImpuesto_a_la_Renta}},
    };
}

} // namespace

const StatementSheet& hydrocarbonsSheet() {
    static const StatementSheet sheet = [] {
        StatementSheet s;
        s.dialog = QStringLiteral("frmDetalleHidrocarburos");
        s.caption = QStringLiteral("Hidrocarburos - Anexo");
        s.frameCaption = QStringLiteral("Anexo de Hidrocarburos");
        s.table = QStringLiteral("TMPFQZNHIDROCAR");
        s.keyColumn = QStringLiteral("nro_lote");
        s.keyMember = QStringLiteral("sNumLote");
        s.type = QStringLiteral("H");
        s.amountPicture = QStringLiteral("################0");
        s.lines = lines();
        s.changes = changes();
        // The roles give the shared calculations this sheet's line numbers. The mining sheet has
        // no other-contracts line, so the same roles sit one lower there, with additions at 17
        // instead of 18.
        s.roles.otherContracts = 17;
        s.roles.additions = 18;
        s.roles.deductions = 19;
        s.roles.taxableTotal = 20;
        s.roles.totalLoss = 21;
        s.roles.priorLosses = 22;
        s.roles.amazon = 23;
        s.roles.netTaxable = 24;
        s.roles.rate = 25;
        s.roles.minimumTax = 26;
        s.roles.tax = 27;
        s.incomeLines = {8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 22, 23};
        s.balanceLine = 27;
        s.balanceFocus = 27;
        s.otherContractsMember = QStringLiteral("bActivaPerdOtrCont");
        s.texts.numberMissing = QStringLiteral(
            "Debe registrar el N°de Lote en Exploración y/o Explotación o Actividad y la "
            "Descripción del Lote en Exploración y/o Explotación o Actividad.");
        s.texts.duplicate = QStringLiteral("Ya se registró este lote.");
        s.texts.additionsNeedNumber =
            QStringLiteral("Para ingresar a registrar las Adiciones debe primero ingresar el "
                           "Número de Lote en Exploración y/o Explotación o Actividad");
        s.texts.deductionsNeedNumber =
            QStringLiteral("Para ingresar a registrar las Deducciones debe primero ingresar el "
                           "Número de Lote en Exploración y/o Explotación o Actividad");
        s.texts.numberRegistered = QStringLiteral(
            "Ya se resgistró este Número de Lote en Exploración y/o Explotación o Actividad");
        return s;
    }();
    return sheet;
}

} // namespace kvr::details
