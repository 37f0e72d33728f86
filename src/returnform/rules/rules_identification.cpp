/*
 * Builds the identification part of the consistency catalogue. Each Rule pairs an optional
 * appliesWhen test with a failsWhen test and a message, which is either fixed text or built from
 * the context. Small helpers compose the tests from incomeTaxScope, the stability agreement and
 * the option chosen in each pair. identificationRules builds the group once and keeps it for the
 * program's life, together with a separate list of rule ids. A walk such as firstFailingRule
 * checks appliesWhen before failsWhen and stops at the first rule that fails. As a result, the
 * order of the list decides which message the user sees.
 */
#include "return_control_names.h"
#include "validation_readings.h"

// The first rules of the consistency catalogue: telephone, rectification,
// the trial-balance question, exonerations, non-taxability, donations,
// stability agreement, foreign currency, tax benefits, mining and hydrocarbons.
namespace kvr::validation {

namespace {

// Every telephone rule (A1 to A3) starts from this text, so what counts as the telephone changes
// for all three at once.
QString telephone(const RuleContext& ctx) {
    return fieldText(ctx, ctl::TxtTelefono);
}

// A5 to A31 read the return's income-tax answers only when it covers that tax
// (incomeTaxScope); A23 to A31 also need a stability agreement.
bool agreement(RuleContext& ctx) {
    // Index 1 of the agreement pair is the "yes" answer. When the answer is no, every rule from
    // A23 to A31 is skipped.
    return incomeTaxScope(ctx) && chosen(ctx, ctl::OptConvEstab, 1);
}

// The pair and index are captured by value, so the returned Test outlives the call. For example,
// scopeAnd(OptTipoCont, 1) holds only for an income-tax return answered at index 1 of that pair.
Test scopeAnd(const QString& pair, int index) {
    return
        [pair, index](RuleContext& ctx) { return incomeTaxScope(ctx) && chosen(ctx, pair, index); };
}
// This is scopeAnd with the stability agreement added through agreement(), which already includes
// incomeTaxScope.
Test agreementAnd(const QString& pair, int index) {
    return [pair, index](RuleContext& ctx) { return agreement(ctx) && chosen(ctx, pair, index); };
}
// The question is unanswered while its named element is enabled.
Test unasked(const QString& pair, int index) {
    // The index differs by question: A6, A13, A16, A18, A19 and A20 look at element 0, while A7
    // and A10 look at element 1. It must follow the element the form enables for each pair.
    return [pair, index](RuleContext& ctx) { return unansweredWhileEnabled(ctx, pair, index); };
}
// A box left blank while it is open for typing.
Test blankOpenBox(int box) {
    // Both conditions must hold. A blank box that the form has closed passes, so box 216 fails A9
    // only while it is enabled and blank.
    return [box](RuleContext& ctx) { return boxBlank(ctx, box) && boxEnabled(ctx, box); };
}
Test blankCombo(const QString& combo) {
    // The whole combo text is tested. The blank first item therefore counts as no base chosen.
    return [combo](RuleContext& ctx) { return isBlank(comboText(ctx, combo)); };
}

// The benefit chosen in the list: the blank first item is no benefit.
bool benefitChosen(RuleContext& ctx) {
    // A21 fails on this being false, and A22 needs it true before it looks at the code in the
    // selected text.
    return !isBlank(comboText(ctx, ctl::cboBeneficiosTrib));
}

// Donations answered "Si" with box 227 filled and open: the rows of the
// return in the donations list may be counted.
bool donationsListed(RuleContext& ctx) {
    // The rows are counted only when box 227 holds a value and is open. A missing detail is
    // reported by A14, and A15 never queries the table in that case.
    return incomeTaxScope(ctx) && chosen(ctx, ctl::OptDonaciones, 1) && !boxBlank(ctx, 227) &&
           boxEnabled(ctx, 227);
}

// The mining count of box 228 is given (A27, A28).
bool miningCountGiven(RuleContext& ctx) {
    // This uses boxEmpty, as A26 does. Once A26 has reported an empty box 228, A27 and A28 do not
    // apply.
    return agreement(ctx) && chosen(ctx, ctl::OptMineria, 1) && !boxEmpty(ctx, 228);
}
// The three hydrocarbons counts are given (A30, A31), and their sum.
bool contractCountsGiven(RuleContext& ctx) {
    // If any of the three boxes is empty, A29 reports it, and A30 and A31 do not apply.
    return agreement(ctx) && chosen(ctx, ctl::OptHidrocarburos, 1) && !boxEmpty(ctx, 275) &&
           !boxEmpty(ctx, 276) && !boxEmpty(ctx, 277);
}
double contractCount(const RuleContext& ctx) {
    // For example, counts of 2, 0 and 1 give 3, which A30 compares with zero and A31 with the rows
    // of the hydrocarbons list.
    return boxVal(ctx, 275) + boxVal(ctx, 276) + boxVal(ctx, 277);
}

// These prefixes start many messages: the message is the prefix followed by the sentence, with no
// separator added.
const QString kExoneraciones = QStringLiteral("Identificación - Exoneraciones y convenios : ");
const QString kMineria = QStringLiteral("Identificación - Minería e Hidrocarburos : ");

// The list is built anew on every call; identificationRules calls it once for its static group.
// Because the walk stops at the first rule that applies and fails, an earlier rule hides later
// ones. For instance, a telephone of 3 characters is reported by A1 and never reaches A3.
std::vector<Rule> identificationRuleList() {
    return {
        // --- Telephone: always ---
        {.id = QStringLiteral("A1"),
         .failsWhen =
             [](RuleContext& ctx) {
                 // Only lengths 1 to 5 fail. An empty telephone (length 0) passes, so the field
                 // itself is optional. For example, "12345" fails and "" passes.
                 const int n = vb::Len(telephone(ctx));
                 return n >= 1 && n <= 5;
             },
         .message = text(
             QStringLiteral("Identificación-Datos Generales : Ingrese su número de teléfono o un "
                            "número de referencia"))},
        {.id = QStringLiteral("A2"),
         .failsWhen =
             [](RuleContext& ctx) {
                 // An 8-character number must start with 9. "12345678" fails, "91234567" passes,
                 // and lengths 6 and 7 are not judged here.
                 return vb::Len(telephone(ctx)) == 8 &&
                        vb::Left(telephone(ctx), 1) != QStringLiteral("9");
             },
         .message = text(
             QStringLiteral("Identificación-Datos Generales : El número ingresado debe ser de 7 "
                            "dígitos, o un celular de 8 ó 7 dígitos"))},
        {.id = QStringLiteral("A3"),
         .failsWhen =
             [](RuleContext& ctx) {
                 // Together with A1, this leaves only 6-character numbers starting with 9 for this
                 // rule in the ordered walk. For example, "912345" fails and "9123456" passes.
                 return vb::Left(telephone(ctx), 1) == QStringLiteral("9") &&
                        vb::Len(telephone(ctx)) < 7;
             },
         .message = text(QStringLiteral(
             "Identificación-Datos Generales : El celular debe ser de 8 ó 7 dígitos"))},
        // --- Rectification ---
        {.id = QStringLiteral("A4"),
         .appliesWhen = [](RuleContext& ctx) { return chosen(ctx, ctl::OptRectifica, 1); },
         .failsWhen =
             [](RuleContext& ctx) {
                 // Both checks at 0 means no concept is marked. Any non-zero value on either check
                 // passes.
                 return checkValue(ctx, ctl::ChkRenta) == 0 && checkValue(ctx, ctl::ChkITF) == 0;
             },
         .message = text(QStringLiteral(
             "Identificación-Rectificatoria : Indique el concepto que está rectificando. "))},
        // --- Income-tax scope ---
        {.id = QStringLiteral("A5"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = [](RuleContext& ctx) { return unanswered(ctx, ctl::OptActEco); },
         .message = text(QStringLiteral(
             "Indique si ha obtenido ingresos al 31 de diciembre del 2006 iguales o superiores a "
             "S/. 1'700,000 (500 UIT) y se encuentra obligado a declarar el Balance de "
             "Comprobación según la Resolución de VELKA que aprueba el presente formulario."))},
        // A6 and A20 ask the same question; the silent check asks it once, at A20.
        {.id = QStringLiteral("A6"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = unasked(ctl::OptBeneficiosTrib, 0),
         .message =
             text(QStringLiteral("Identificación-Exoneración, Convenios, Otros : Indique si esta "
                                 "acogido o no a Beneficios Tributarios ")),
         .silent = Silent::Absent},
        {.id = QStringLiteral("A7"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = unasked(ctl::OptTipoCont, 1),
         .message = text(QStringLiteral(
             "Identificación - Exoneraciones y convenios : Indique si está exonerado totalmente "
             "del Impuesto a la Renta por alguna norma legal."))},
        {.id = QStringLiteral("A8"),
         .appliesWhen = scopeAnd(ctl::OptTipoCont, 1),
         .failsWhen = blankCombo(ctl::cboBaseLegalExonera),
         .message =
             text(kExoneraciones + QStringLiteral("Seleccione la base legal de la Exoneración."))},
        {.id = QStringLiteral("A9"),
         .appliesWhen = scopeAnd(ctl::OptTipoCont, 1),
         .failsWhen = blankOpenBox(216),
         .message =
             text(kExoneraciones + QStringLiteral("Especifique Otros tipos de base legal."))},
        {.id = QStringLiteral("A10"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = unasked(ctl::OptInafectacion, 1),
         .message =
             text(kExoneraciones +
                  QStringLiteral(
                      "Indicar si está Inafecto al Impuesto a la Renta por alguna norma legal."))},
        {.id = QStringLiteral("A11"),
         .appliesWhen = scopeAnd(ctl::OptInafectacion, 1),
         .failsWhen = blankCombo(ctl::cboBaseLegalInafecta),
         .message =
             text(kExoneraciones + QStringLiteral("Seleccione la base legal de inafectación."))},
        {.id = QStringLiteral("A12"),
         .appliesWhen = scopeAnd(ctl::OptInafectacion, 1),
         .failsWhen = blankOpenBox(222),
         .message = text(kExoneraciones +
                         QStringLiteral("Especifique Otros tipos de base legal de inafectación."))},
        {.id = QStringLiteral("A13"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = unasked(ctl::OptDonaciones, 0),
         .message = text(
             kExoneraciones +
             QStringLiteral(
                 "Indicar si está deduciendo gastos por concepto de donaciones según lo dispuesto "
                 "en el literal x) del artículo 37° del TUO del Impuesto a la Renta."))},
        {.id = QStringLiteral("A14"),
         .appliesWhen = scopeAnd(ctl::OptDonaciones, 1),
         .failsWhen = blankOpenBox(227),
         .message = text(kExoneraciones +
                         QStringLiteral("Registre información de detalle de Donaciones."))},
        // Only the 50 main donations are declared.
        {.id = QStringLiteral("A15"),
         .appliesWhen = donationsListed,
         .failsWhen =
             [](RuleContext& ctx) {
                 // Rows of the return in the temporary donations table are counted: 50 passes and
                 // 51 fails.
                 return countReturnRows(ctx, QStringLiteral("TMPFQZNDONAC")) > 50;
             },
         .message = text(
             QStringLiteral("Identificación - Exoneraciones, convenios y otros : Solamente debe "
                            "registrar las 50 principales donaciones."))},
        {.id = QStringLiteral("A16"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = unasked(ctl::OptConvEstab, 0),
         .message = text(kExoneraciones +
                         QStringLiteral("Indique si tiene o no convenio de estabilidad."))},
        // The order number of the form that communicated the agreement: 8 to 10 characters.
        {.id = QStringLiteral("A17"),
         .appliesWhen = scopeAnd(ctl::OptConvEstab, 1),
         .failsWhen =
             [](RuleContext& ctx) {
                 // The length is taken from the raw box text. "12345678" (8) and "1234567890" (10)
                 // pass; "1234567" (7) and 11 characters fail, and a blank box fails at any
                 // length.
                 const int n = vb::Len(boxText(ctx, 224));
                 return boxBlank(ctx, 224) || n < 8 || n > 10;
             },
         .message = text(
             kExoneraciones +
             QStringLiteral("Registre correctamente el número de orden del formulario con el que "
                            "comunicó el Convenio de Estabilidad."))},
        {.id = QStringLiteral("A18"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = unasked(ctl::OptContMonExt, 0),
         .message =
             text(kExoneraciones +
                  QStringLiteral(
                      "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera."))},
        {.id = QStringLiteral("A19"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = unasked(ctl::OptDecPagMonExt, 0),
         .message = text(kExoneraciones +
                         QStringLiteral("Indique si está autorizado a presentar sus "
                                        "Declaraciones de Tributos en Moneda Extranjera."))},
        {.id = QStringLiteral("A20"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = unasked(ctl::OptBeneficiosTrib, 0),
         .message = text(kExoneraciones +
                         QStringLiteral("Indique si esta acogido o no a Beneficios Tributarios."))},
        // The blank first item of the benefits list is no benefit.
        {.id = QStringLiteral("A21"),
         .appliesWhen = scopeAnd(ctl::OptBeneficiosTrib, 1),
         .failsWhen = [](RuleContext& ctx) { return !benefitChosen(ctx); },
         .message = text(kExoneraciones + QStringLiteral("Selecciones el rubro del beneficio."))},
        // Benefit code 9 is "another benefit", named in box 201.
        {.id = QStringLiteral("A22"),
         .appliesWhen =
             [](RuleContext& ctx) {
                 // The rule applies only once a benefit is picked. An empty pick is reported by
                 // A21 instead.
                 return incomeTaxScope(ctx) && chosen(ctx, ctl::OptBeneficiosTrib, 1) &&
                        benefitChosen(ctx);
             },
         .failsWhen =
             [](RuleContext& ctx) {
                 // The code is the last 10 characters of the combo text, trimmed, so text ending
                 // in blanks followed by "9" gives "9". Even then, the rule fails only while box
                 // 201 is blank and open.
                 return vb::Trim(vb::Right(comboText(ctx, ctl::cboBeneficiosTrib), 10)) ==
                            QStringLiteral("9") &&
                        boxBlank(ctx, 201) && boxEnabled(ctx, 201);
             },
         .message =
             text(kExoneraciones + QStringLiteral("Especifique Otros rubros del beneficio."))},
        // --- Stability agreement: mining and hydrocarbons ---
        {.id = QStringLiteral("A23"),
         .appliesWhen = agreement,
         .failsWhen =
             [](RuleContext& ctx) {
                 // The rule fails only when neither question is answered. When one of them is
                 // answered at index 0, A24 or A25 asks for the other.
                 return unanswered(ctx, ctl::OptMineria) && unanswered(ctx, ctl::OptHidrocarburos);
             },
         .message = text(kMineria +
                         QStringLiteral("Indique si tiene concesiones mineras o hidrocarburos."))},
        {.id = QStringLiteral("A24"),
         .appliesWhen = agreementAnd(ctl::OptHidrocarburos, 0),
         .failsWhen = [](RuleContext& ctx) { return unanswered(ctx, ctl::OptMineria); },
         .message = text(kMineria + QStringLiteral("Indique si tiene concesiones mineras. "))},
        {.id = QStringLiteral("A25"),
         .appliesWhen = agreementAnd(ctl::OptMineria, 0),
         .failsWhen = [](RuleContext& ctx) { return unanswered(ctx, ctl::OptHidrocarburos); },
         .message =
             text(kMineria + QStringLiteral("Indique si tiene concesiones de hidrocarburos. "))},
        {.id = QStringLiteral("A26"),
         .appliesWhen = agreementAnd(ctl::OptMineria, 1),
         .failsWhen = [](RuleContext& ctx) { return boxEmpty(ctx, 228); },
         .message = text(kMineria + QStringLiteral("Registre información en la casilla 228 ."))},
        {.id = QStringLiteral("A27"),
         .appliesWhen = miningCountGiven,
         .failsWhen = [](RuleContext& ctx) { return boxVal(ctx, 228) == 0; },
         .message =
             text(kMineria + QStringLiteral("El valor de la casilla 228 debe ser mayor a 0."))},
        // The concessions listed match the count of box 228 (also when A27 failed).
        {.id = QStringLiteral("A28"),
         .appliesWhen = miningCountGiven,
         .failsWhen =
             [](RuleContext& ctx) { return boxVal(ctx, 228) != listCount(ctx, ctl::grdMineria); },
         .message =
             [](RuleContext& ctx) {
                 // The message appends box 228's text so that the user sees the count the list
                 // must match.
                 return kMineria +
                        QStringLiteral(
                            "Debe registrar el mismo número de concesiones señaladas en la "
                            "casilla 228 : ") +
                        boxText(ctx, 228);
             }},
        {.id = QStringLiteral("A29"),
         .appliesWhen = agreementAnd(ctl::OptHidrocarburos, 1),
         .failsWhen =
             [](RuleContext& ctx) {
                 // Any single empty box fails the rule, and the message names all three boxes.
                 return boxEmpty(ctx, 275) || boxEmpty(ctx, 276) || boxEmpty(ctx, 277);
             },
         .message = text(kMineria +
                         QStringLiteral("Registre información en las casillas 275, 276 y 277."))},
        {.id = QStringLiteral("A30"),
         .appliesWhen = contractCountsGiven,
         .failsWhen = [](RuleContext& ctx) { return contractCount(ctx) == 0; },
         .message =
             text(kMineria +
                  QStringLiteral(
                      "El valor de la suma de las casillas 275, 276 y 277  debe ser mayor a 0."))},
        // The contracts listed match the three counts (also when A30 failed).
        {.id = QStringLiteral("A31"),
         .appliesWhen = contractCountsGiven,
         .failsWhen =
             [](RuleContext& ctx) {
                 // The sum is compared with the grid's row count. For example, counts totalling 3
                 // against 2 listed contracts fail.
                 return contractCount(ctx) != listCount(ctx, ctl::grdHidrocarburos);
             },
         .message =
             [](RuleContext& ctx) {
                 // The expected sum is shown through vb::Str, turning the number back into text
                 // for the message.
                 return kMineria +
                        QStringLiteral(
                            "Debe registrar el mismo número de contratos señalados en las "
                            "casillas 275, 276 y 277 : ") +
                        vb::Str(contractCount(ctx));
             }},
    };
}

} // namespace

// The group is built once, on the first call, as a static local. In the id list, A6 is left out
// and A29 comes before A26, A27 and A28. Every other id keeps the order of identificationRuleList.
const RuleGroup& identificationRules() {
    // The silent check asks the benefits question once (A20) and the
    // hydrocarbons counts before the mining count.
    static const RuleGroup group{
        identificationRuleList(),
        ruleIds({"A1",  "A2",  "A3",  "A4",  "A5",  "A7",  "A8",  "A9",  "A10", "A11",
                 "A12", "A13", "A14", "A15", "A16", "A17", "A18", "A19", "A20", "A21",
                 "A22", "A23", "A24", "A25", "A29", "A26", "A27", "A28", "A30", "A31"})};
    // The caller receives a reference to the static group, which is valid for the rest of the
    // program.
    return group;
}

} // namespace kvr::validation
