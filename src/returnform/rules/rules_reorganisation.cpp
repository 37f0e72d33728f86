/*
 * Builds the 22 identification rules B1 to B22 as records, each with an id, a guard for when it
 * applies, a test for when it fails and a message, and hands them to one static RuleGroup together
 * with a fixed order of ids. The guards nest. reorganisationGroup needs the income-tax scope and
 * no option 1 on OptInafectacion, withoutMining narrows that further, domicileGroup is the scope
 * alone, and amazonRegimeClaimed and amazonRegistry narrow the Amazon-region rules step by step.
 * The three box-279 rules B8 to B10 split the cases by boxes 506 and 131, so that a form with no
 * mining gets one of them. The group is built once, on the first call of reorganisationRules.
 */
#include "return_control_names.h"
#include "utilitarios.h"
#include "validation_lookups.h"
#include "validation_readings.h"

#include <QDate>
#include <cmath>

// The second block of identification rules: company reorganisation and the
// temporary tax on net assets (ITAN) with the ITAN balance box 279, the
// domicile condition and the Amazon-region regime.
namespace kvr::validation {

namespace {

// Group 1 (B1-B11): a return under the income tax that is subject to it.
bool reorganisationGroup(RuleContext& ctx) {
    // Option 1 of the OptInafectacion pair switches off B1 to B11 at once, because B7 to B10 reach
    // this guard through withoutMining.
    return incomeTaxScope(ctx) && !chosen(ctx, ctl::OptInafectacion, 1);
}
// B7-B10 read box 279 only when there is no mining.
bool withoutMining(RuleContext& ctx) {
    // With option 1 of OptMineria chosen, all four box-279 rules (B7 to B10) are skipped together.
    return reorganisationGroup(ctx) && !chosen(ctx, ctl::OptMineria, 1);
}
// Group 2 (B12-B22): every return under the income tax.
bool domicileGroup(RuleContext& ctx) {
    return incomeTaxScope(ctx);
}

// B2, B3 and B4 can fail only when option 1 of OptReorganizacion is chosen. An answer of option 0
// or no answer skips the type, the date and the company count.
bool reorganised(const RuleContext& ctx) {
    return chosen(ctx, ctl::OptReorganizacion, 1);
}

// The box amounts of the ITAN balance rules: whole numbers, 0 when empty.
double itanAmount(const RuleContext& ctx, int box) {
    return N13(ctx, box);
}
// Takes the magnitude, so a balance typed as negative compares the same as a positive one in B8
// and B10.
double absAmount(const RuleContext& ctx, int box) {
    return std::fabs(itanAmount(ctx, box));
}
// The part of the ITAN payments (131) that the ITAN due (506) does not absorb.
double itanRemainder(const RuleContext& ctx) {
    // Worked example: 506 = 1000 and 131 = 1500 give |1000 - 1500| = 500, so B8 then asks box 279
    // to hold 500 or -500. The outer fabs keeps the result positive whatever the order of the two
    // boxes.
    return std::fabs(absAmount(ctx, 506) - absAmount(ctx, 131));
}

// A strict "dd/mm/yyyy" calendar date.
bool isDate(const QString& text) {
    // A day that does not exist, such as 31/02/2006, or the empty mask yields an invalid QDate, so
    // the result is false.
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).isValid();
}

// The reorganisation date: typed, a real date inside the return's year.
bool reorganisationDateWrong(RuleContext& ctx) {
    // The text comes straight from the masked field, so a field nobody typed in still holds the
    // placeholder compared below.
    const QString date = fieldText(ctx, ctl::mkeFechaReorganiza);
    const QString year = ctx.form.services().periodo;
    const cUtilitarios* util = ctx.form.services().util;
    // Without a util object the year-range check is skipped and counts as passed. The placeholder,
    // date-validity and ValidaPer_Ann checks still decide.
    const bool inYear = util == nullptr || util->ValidaFecha(date, QStringLiteral("01/01/") + year,
                                                             QStringLiteral("31/12/") + year);
    // Any one failing check marks the date wrong. For example, with period 2006 the date
    // 15/03/2005 falls outside 01/01/2006 to 31/12/2006, so B3 fails whenever util is present.
    return date == QStringLiteral("__/__/____") || !inYear || !isDate(date) ||
           !ValidaPer_Ann(date, year);
}

// The Amazon-region tab is open and the regime is claimed.
bool amazonTab(const RuleContext& ctx) {
    // Page 3 of SSTab2 must be enabled. B14 and B15 test this alone, without a claim.
    return tabEnabled(ctx, ctl::SSTab2, 3);
}
bool amazonClaimed(const RuleContext& ctx) {
    // Option 1 on either pair counts as a claim. Both must lack it for B13, B16 and B17 to be
    // skipped.
    return chosen(ctx, ctl::OptLeyAmazonia, 1) || chosen(ctx, ctl::OptUbicAmazonia, 1);
}
bool amazonRegimeClaimed(RuleContext& ctx) {
    return domicileGroup(ctx) && amazonTab(ctx) && amazonClaimed(ctx);
}
// B18-B22: the registry data and fixed assets, unless the fiscal domicile is outside the region.
bool amazonRegistry(RuleContext& ctx) {
    // Only option 0 of OptDomFiscal turns B18 to B22 off. Option 1, or no answer at all, leaves
    // them on.
    return amazonRegimeClaimed(ctx) && !chosen(ctx, ctl::OptDomFiscal, 0);
}
// The name is captured by value, so the returned Test stays usable after this call. B18 to B22
// each get their own copy.
Test blankField(const QString& name) {
    return [name](RuleContext& ctx) { return isBlank(fieldText(ctx, name)); };
}

// These prefixes are joined to each rule's own line inside text(...), so every group-1 or Amazon
// message starts with its section name.
const QString kItan = QStringLiteral("Identificación - Reorganización de Sociedades / ITAN : ");
const QString kAmazonia = QStringLiteral("Identificación-Régimen de la Amazonía y Frontera : ");

// Builds a fresh vector on each call. reorganisationRules calls it only once, while initialising
// its static.
std::vector<Rule> reorganisationRuleList() {
    return {
        // --- Group 1: reorganisation and ITAN ---
        {.id = QStringLiteral("B1"),
         .appliesWhen = reorganisationGroup,
         .failsWhen =
             [](RuleContext& ctx) {
                 return unansweredWhileEnabled(ctx, ctl::OptReorganizacion, 0);
             },
         .message = text(
             kItan + QStringLiteral("Indicar si ha participado en un proceso de reorganización de "
                                    "sociedades durante el ejercicio 2006."))},
        {.id = QStringLiteral("B2"),
         .appliesWhen = reorganisationGroup,
         .failsWhen =
             [](RuleContext& ctx) {
                 // A blank type combo matters only once the reorganisation answer is option 1.
                 return reorganised(ctx) && isBlank(comboText(ctx, ctl::cboTipoReorganizacion));
             },
         .message = text(kItan + QStringLiteral("Debe seleccionar el tipo de Reorganización."))},
        {.id = QStringLiteral("B3"),
         .appliesWhen = reorganisationGroup,
         .failsWhen =
             [](RuleContext& ctx) { return reorganised(ctx) && reorganisationDateWrong(ctx); },
         .message =
             text(kItan + QStringLiteral("Registre la fecha de reorganización correctamente."))},
        // Box 278 counts the companies of the reorganisation list.
        {.id = QStringLiteral("B4"),
         .appliesWhen = reorganisationGroup,
         .failsWhen =
             [](RuleContext& ctx) {
                 const QString count = boxText(ctx, 278);
                 // The comparison is on text, so only the literal "0" and the empty string fail. A
                 // count such as "3" passes.
                 return reorganised(ctx) && (count == QStringLiteral("0") || count.isEmpty());
             },
         .message = text(
             kItan + QStringLiteral("Registre las empresas participantes en la reorganización."))},
        {.id = QStringLiteral("B5"),
         .appliesWhen = reorganisationGroup,
         .failsWhen = [](RuleContext& ctx) { return unansweredWhileEnabled(ctx, ctl::OptItan, 0); },
         .message = text(kItan +
                         QStringLiteral("Indicar si presentado el Formulario Virtual - KVR DLP del "
                                        "Impuesto Temporal a los Activos Netos - ITAN."))},
        {.id = QStringLiteral("B6"),
         .appliesWhen = reorganisationGroup,
         .failsWhen =
             [](RuleContext& ctx) { return unansweredWhileEnabled(ctx, ctl::OptItanAnexo, 0); },
         .message = text(
             kItan + QStringLiteral("Indicar si presentó Anexo aprobado por el Reg. del Impuesto "
                                    "Temporal a los Activos Netos - ITAN ( D.S.N° 025-2005 EF)."))},
        // --- Box 279, the ITAN balance not applied as credit (no mining) ---
        {.id = QStringLiteral("B7"),
         .appliesWhen = withoutMining,
         .failsWhen =
             [](RuleContext& ctx) {
                 // Fails when option 0 of OptItanAnexo is chosen and box 279 was left empty. Any
                 // typed value, 0 included, passes here, and B8 to B10 then check that value.
                 return chosen(ctx, ctl::OptItanAnexo, 0) && boxEmpty(ctx, 279);
             },
         .message = text(
             QStringLiteral("Créditos contra el Imp. a la Renta - Casilla 279 : Registre el Saldo "
                            "de Itan NO aplicado como Crédito."))},
        // Of B8, B9 and B10 exactly one applies, by boxes 506 and 131.
        {.id = QStringLiteral("B8"),
         .appliesWhen =
             [](RuleContext& ctx) {
                 // B8 applies only when 506 is positive and the payments (131) exceed it. For
                 // example, 506 = 1000 and 131 = 1500 select B8, and B9 takes the case 131 = 800.
                 return withoutMining(ctx) && itanAmount(ctx, 506) > 0 &&
                        absAmount(ctx, 131) > absAmount(ctx, 506);
             },
         .failsWhen = [](RuleContext& ctx) { return absAmount(ctx, 279) != itanRemainder(ctx); },
         .message =
             [](RuleContext& ctx) {
                 // The message repeats the remainder computed by B8's test, so it shows the value
                 // box 279 was expected to hold.
                 return QStringLiteral(
                            "El valor de la casilla 279 debe ser igual a la casilla 506 - 131 : ") +
                        vb::Str(itanRemainder(ctx));
             }},
        {.id = QStringLiteral("B9"),
         .appliesWhen =
             [](RuleContext& ctx) {
                 // Example: 506 = 800 and 131 = 500 mean the due absorbs all payments, so box 279
                 // must be 0. The signed test here also rejects -5.
                 return withoutMining(ctx) && itanAmount(ctx, 506) > 0 &&
                        !(absAmount(ctx, 131) > absAmount(ctx, 506));
             },
         .failsWhen = [](RuleContext& ctx) { return itanAmount(ctx, 279) != 0; },
         .message = text(QStringLiteral("El valor de la casilla 279 debe ser 0 ."))},
        {.id = QStringLiteral("B10"),
         .appliesWhen =
             [](RuleContext& ctx) { return withoutMining(ctx) && !(itanAmount(ctx, 506) > 0); },
         .failsWhen = [](RuleContext& ctx) { return absAmount(ctx, 279) != absAmount(ctx, 131); },
         .message =
             text(QStringLiteral("El valor de la casilla 279 debe ser igual a la casilla 131."))},
        // A grey check box counts as checked.
        {.id = QStringLiteral("B11"),
         .appliesWhen = reorganisationGroup,
         .failsWhen =
             [](RuleContext& ctx) {
                 // Both payment check boxes read 0 while option 1 of OptItanAnexo is chosen. Any
                 // nonzero value in either one satisfies the rule.
                 return chosen(ctx, ctl::OptItanAnexo, 1) &&
                        checkValue(ctx, ctl::chkItanPagos[0]) == 0 &&
                        checkValue(ctx, ctl::chkItanPagos[1]) == 0;
             },
         .message =
             text(kItan + QStringLiteral("Registre como son utilizados los pagos por concepto de "
                                         "Impuesto Temporal a los Activos Netos - ITAN."))},
        // --- Group 2: domicile and Amazon region ---
        {.id = QStringLiteral("B12"),
         .appliesWhen = domicileGroup,
         .failsWhen = [](RuleContext& ctx) { return unanswered(ctx, ctl::OptDomiciliado); },
         .message = text(QStringLiteral(
             "Identificación- Datos generales : Indique la condición de domicilio."))},
        {.id = QStringLiteral("B13"),
         .appliesWhen = amazonRegimeClaimed,
         .failsWhen =
             [](RuleContext& ctx) {
                 // The ubigeo is required once the zone pair has any answer, even when B17 did not
                 // ask for it.
                 return answered(ctx, ctl::OptZona) && isBlank(fieldText(ctx, ctl::TxtUbigeo));
             },
         .message = text(kAmazonia + QStringLiteral("Registre el Ubigeo"))},
        {.id = QStringLiteral("B14"),
         .appliesWhen =
             [](RuleContext& ctx) {
                 // B14 also needs Frame21 enabled. B15 drops that condition and uses the tab
                 // alone.
                 return domicileGroup(ctx) && frameEnabled(ctx, ctl::Frame21) && amazonTab(ctx);
             },
         .failsWhen = [](RuleContext& ctx) { return unanswered(ctx, ctl::OptUbicAmazonia); },
         .message = text(kAmazonia + QStringLiteral("Señale si esta ubicado en la amazonía"))},
        {.id = QStringLiteral("B15"),
         .appliesWhen = [](RuleContext& ctx) { return domicileGroup(ctx) && amazonTab(ctx); },
         .failsWhen =
             [](RuleContext& ctx) {
                 // Applies with the tab open, whether or not the regime is claimed. Option 0 on
                 // the location pair then asks for an answer on OptLeyAmazonia.
                 return chosen(ctx, ctl::OptUbicAmazonia, 0) &&
                        unanswered(ctx, ctl::OptLeyAmazonia);
             },
         .message = text(kAmazonia + QStringLiteral("Señale si esta ubicado en la amazonia"))},
        {.id = QStringLiteral("B16"),
         .appliesWhen = amazonRegimeClaimed,
         .failsWhen = [](RuleContext& ctx) { return unanswered(ctx, ctl::OptDomFiscal); },
         .message =
             text(kAmazonia +
                  QStringLiteral(
                      "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y "
                      "coincide con el lugar donde tiene su administración y contabilidad."))},
        {.id = QStringLiteral("B17"),
         .appliesWhen =
             [](RuleContext& ctx) {
                 // Asks for the zone only when both OptDomFiscal options are enabled and option 1
                 // is chosen. If either option is disabled, B17 is skipped.
                 return amazonRegimeClaimed(ctx) && optionEnabled(ctx, ctl::OptDomFiscal, 0) &&
                        optionEnabled(ctx, ctl::OptDomFiscal, 1) &&
                        chosen(ctx, ctl::OptDomFiscal, 1);
             },
         .failsWhen = [](RuleContext& ctx) { return unanswered(ctx, ctl::OptZona); },
         .message = text(
             kAmazonia +
             QStringLiteral("Indique la zona a la que corresponde la ubicación de su domicilio."))},
        {.id = QStringLiteral("B18"),
         .appliesWhen = amazonRegistry,
         .failsWhen = blankField(ctl::TxtOfReg),
         .message = text(kAmazonia +
                         QStringLiteral("Ingrese la oficina registral de registros publicos"))},
        {.id = QStringLiteral("B19"),
         .appliesWhen = amazonRegistry,
         .failsWhen = blankField(ctl::TxtFicha),
         .message =
             text(kAmazonia + QStringLiteral("Ingrese el tomo o ficha de registros publicos"))},
        {.id = QStringLiteral("B20"),
         .appliesWhen = amazonRegistry,
         .failsWhen = blankField(ctl::TxtFolio),
         .message = text(kAmazonia + QStringLiteral("Ingrese el folio de registros publicos"))},
        {.id = QStringLiteral("B21"),
         .appliesWhen = amazonRegistry,
         .failsWhen = blankField(ctl::TxtAsiento),
         .message = text(kAmazonia + QStringLiteral("Ingrese el asiento de registros publicos"))},
        {.id = QStringLiteral("B22"),
         .appliesWhen = amazonRegistry,
         .failsWhen = blankField(ctl::TxtActFijAmazonia),
         .message =
             text(kAmazonia +
                  QStringLiteral("Ingrese el monto de activos fijos ubicados en la amazonía"))},
    };
}

} // namespace

// A function-local static, built on the first call and thread-safe under C++11. Every later call
// returns the same group.
const RuleGroup& reorganisationRules() {
    // The silent check settles the ITAN payments (B11) before box 279.
    static const RuleGroup group{
        reorganisationRuleList(),
        ruleIds({"B1",  "B2",  "B3",  "B4",  "B5",  "B6",  "B11", "B7",  "B8",  "B9",  "B10",
                 "B12", "B13", "B14", "B15", "B16", "B17", "B18", "B19", "B20", "B21", "B22"})};
    // A reference to the static, valid for the rest of the program.
    return group;
}

} // namespace kvr::validation
