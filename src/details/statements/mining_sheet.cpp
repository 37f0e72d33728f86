#include "statement_sheet.h"

// The statement of one mining concession (TMPFQZNMINERIA): line k is column
// k + 5 of the table. Beyond the hydrocarbons statement it settles the tax:
// credits, payments on account, the ITAN payments applied and the balance in
// favour of the treasury or of the taxpayer; it has no line for the loss of
// other contracts.
namespace kvr::details {

namespace {

using K = LineKeys;
using S = Shown;
using T = Stored;
using O = Opens;

std::vector<StatementLine> miningLines() {
    std::vector<StatementLine> lines =
        openingLines("nro_concesion", "N°de Código de Concesión o U.E.A.",
                     "Nombre de la Concesión o U.E.A.", "Plazo Duración del Convenio (Años)");
    const std::vector<StatementLine> rest{
        {17, "mto_adiciones", "Adiciones", K::Assistant, S::Plain, T::AsIs, O::Assistant},
        {18, "mto_deduccione", "Deducciones", K::Assistant, S::Parenthesised, T::Negative,
         O::Assistant},
        {19, "mto_tot_renta", "Total Renta Imponible", K::Digits, S::Plain, T::AsIs, O::Computed},
        {20, "mto_tot_perdida", "Total Pérdida ", K::Digits, S::Parenthesised, T::Negative,
         O::Computed},
        {21, "mto_per_ejer_a", "Pérdida de Ejercicios anteriores", K::Digits, S::Parenthesised,
         T::Negative},
        {22, "mto_inv_amazon", "Inversiones en la Amazonía", K::Digits, S::Parenthesised,
         T::Negative, O::Closed},
        {23, "mto_rta_neta_im", "Renta Neta Imponible", K::Digits, S::Plain, T::AsIs, O::Computed},
        {24, "tasa_imp_renta", "Tasa del Impto a la Renta aplicada  (%)", K::Rate, S::Rate, T::AsIs,
         O::Open, 6},
        {25, "mto_imp_min_renta", "Impuesto Mínimo a la Renta"},
        {26, "mto_imp_renta", "Impuesto a la Renta", K::Digits, S::Plain, T::AsIs, O::Computed},
        {27, "mto_crd_sd_dev", "Otros Créditos s/der.Devolución ", K::Digits, S::Parenthesised,
         T::Negative},
        {28, "mto_sld_ej_ant", "Saldo a favor del ejercicio anterior", K::Digits, S::Parenthesised,
         T::Negative},
        {29, "mto_pag_cuenta", "Pagos a cuenta", K::Digits, S::Parenthesised, T::Negative},
        {30, "mto_crd_cd_dev", "Otros Créditos c/der.Devolución ", K::Digits, S::Parenthesised,
         T::Negative},
        {31, "mto_sub_total", "Sub - total", K::Digits, S::Signed, T::Signed, O::Computed},
        {32, "mto_pagos_itan", "Pagos ITAN contra impto regularización", K::Digits, S::Plain,
         T::Signed},
        {33, "mto_sld_itan_na", "Saldo de ITAN no aplicado como crédito ", K::Digits, S::Plain,
         T::Signed, O::Computed},
        {34, "mto_sld_fa_fis", "Saldo a favor del Fisco", K::Digits, S::Plain, T::AsIs,
         O::Computed},
        {35, "mto_sld_fa_con", "Saldo a favor del Contribuyente", K::Digits, S::Parenthesised,
         T::Signed, O::Computed},
        {36, "mto_act_saldo", "Actualización del Saldo", K::Digits, S::Plain, T::Signed, O::Closed},
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// What a change of each line recalculates.
std::vector<ChangeRow> miningChanges() {
    using enum Step;
    return {
        {{11, 12}, {pVerificaExcluyentes, Calcular_Util_Perd, BalanceUpdateRule}},
        {{8, 9, 10, 13, 14}, {Calcular_Util_Perd, BalanceUpdateRule}},
        {{15, 16, 17, 18}, {CalcularTot_RtaImp_Perd}},
        {{19, 20}, {AmazonRule, CalcularRenta_Neta_Imponible}},
        {{21, 22}, {CalcularRenta_Neta_Imponible}},
        {{23, 24, 25}, {CalcularImpuesto_a_la_Renta}},
        {{26, 27, 28, 29, 30}, {CalcularSub_Total}},
        {{31, 32}, {CalcularSaldo_ITAN, CalcularSaldo_a_Favor}},
        {{33}, {CalcularSaldo_a_Favor}},
    };
}

} // namespace

const StatementSheet& miningSheet() {
    static const StatementSheet sheet = [] {
        StatementSheet s;
        s.dialog = QStringLiteral("frmDetalleMineras");
        s.caption = QStringLiteral("Mineras - Anexo");
        s.frameCaption = QStringLiteral("Anexo de Mineras");
        s.table = QStringLiteral("TMPFQZNMINERIA");
        s.keyColumn = QStringLiteral("nro_concesion");
        s.keyMember = QStringLiteral("sNumConcesion");
        s.type = QStringLiteral("M");
        // This picture is shorter than the hydrocarbons sheet's, so it has fewer digit places.
        s.amountPicture = QStringLiteral("###########0");
        s.lines = miningLines();
        s.changes = miningChanges();
        s.roles.additions = 17;
        s.roles.deductions = 18;
        s.roles.taxableTotal = 19;
        s.roles.totalLoss = 20;
        s.roles.priorLosses = 21;
        s.roles.amazon = 22;
        s.roles.netTaxable = 23;
        s.roles.rate = 24;
        s.roles.minimumTax = 25;
        s.roles.tax = 26;
        s.roles.creditsWithoutRefund = 27;
        s.roles.priorBalance = 28;
        s.roles.payments = 29;
        s.roles.creditsWithRefund = 30;
        s.roles.subTotal = 31;
        s.roles.itanPayments = 32;
        s.roles.itanBalance = 33;
        s.roles.favourTreasury = 34;
        s.roles.favourTaxpayer = 35;
        s.roles.balanceUpdate = 36;
        s.incomeLines = {8, 9, 10, 11, 12, 13, 14, 17, 18, 21, 22, 27, 28, 29, 30, 31, 32};
        s.balanceLine = 34;
        s.balanceFocus = 0;
        // Only this sheet sets it: the two balances and the balance update.
        s.keptOnClear = {34, 35, 36};
        s.texts.numberMissing = QStringLiteral("Debe registrar el código y nombre de la concesión");
        s.texts.duplicate = QStringLiteral("Ya se registró esta concesión.");
        s.texts.additionsNeedNumber =
            QStringLiteral("Para ingresar a registrar las Adiciones debe primero ingresar el "
                           "Número de Concesión ");
        s.texts.deductionsNeedNumber =
            QStringLiteral("Para ingresar a registrar las Deducciones debe primero ingresar el "
                           "Número de Concesión ");
        s.texts.numberRegistered = QStringLiteral("Ya se resgistró este Número de Concesión ");
        return s;
    }();
    return sheet;
}

} // namespace kvr::details
