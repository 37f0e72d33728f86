/*
 * Builds the A group of the catalogue once. Each rule pairs a guard with a failure test over the
 * form's option pairs, combos, boxes and working tables. The guard is mostly the income-tax scope
 * or the stability-agreement answer, combined with one option button. Small helpers turn a pair
 * and button index, or a box number, into Test lambdas so the table repeats no logic. The table
 * fixes the full check's order; silentOrder lists the same ids with A6 dropped and A29 moved ahead
 * of A26, and identificationRules hands out the single built group.
 */
#include "validation_readings.h"

// The first rules of the consistency catalogue: telephone, rectification,
// the trial-balance question, exonerations, non-taxability, donations,
// stability agreement, foreign currency, tax benefits, mining and hydrocarbons.
namespace kvr::validation {

namespace {

using Test = std::function<bool(RuleContext&)>;

// The name of the telephone field, read by A1 to A3 through telephone().
const QString kTelefono = QStringLiteral("TxtTelefono");

// Nothing is cached: A2 and A3 each call this twice and read the field twice.
QString telephone(const RuleContext& ctx) {
    return fieldText(ctx, kTelefono);
}

// A5 to A31 read the return's income-tax answers only when it covers that tax.
bool scope(RuleContext& ctx) {
    // Every guard from A5 on starts with this test, so when it is false no income-tax rule applies
    // and none of them writes a line.
    return incomeTaxScope(ctx);
}
// A23 to A31: the taxpayer has a stability agreement.
bool agreement(RuleContext& ctx) {
    // Index 1 of OptConvEstab is the button A17's guard also tests; A23 to A31 sit behind it, so
    // with no agreement the mining and hydrocarbons rules never apply.
    return scope(ctx) && chosen(ctx, QStringLiteral("OptConvEstab"), 1);
}

// Pair and index are captured by value, so the returned test keeps its own copies once the table
// is built.
Test scopeAnd(const QString& pair, int index) {
    return [pair, index](RuleContext& ctx) { return scope(ctx) && chosen(ctx, pair, index); };
}
// Same as scopeAnd behind the agreement guard; for example, agreementAnd("OptMineria", 1) guards
// A26.
Test agreementAnd(const QString& pair, int index) {
    return [pair, index](RuleContext& ctx) { return agreement(ctx) && chosen(ctx, pair, index); };
}
// The question is unanswered while its named element is enabled.
Test unasked(const QString& pair, int index) {
    // Fails only while the given button is still enabled, so a question an earlier answer has
    // closed is not demanded.
    return [pair, index](RuleContext& ctx) { return unansweredWhileEnabled(ctx, pair, index); };
}
// A box left blank while it is open for typing.
Test blankOpenBox(int box) {
    // Both conditions must hold: a blank box that the form has disabled passes, as does any box
    // with text.
    return [box](RuleContext& ctx) { return boxBlank(ctx, box) && boxEnabled(ctx, box); };
}
Test blankCombo(const QString& combo) {
    // A combo left on its blank first item fails the rule.
    return [combo](RuleContext& ctx) { return isBlank(comboText(ctx, combo)); };
}

// The benefit chosen in the list: the blank first item is no benefit.
bool benefitChosen(RuleContext& ctx) {
    // A21 fails on the negation of this test and A22 applies only when it holds, so at most one of
    // the two can fail for the same return.
    return !isBlank(comboText(ctx, QStringLiteral("cboBeneficiosTrib")));
}

// Donations answered "Si" with box 227 filled and open: the rows of the
// return in the donations list may be counted.
bool donationsListed(RuleContext& ctx) {
    // Guard of A15: the row count is checked only once A14 would pass, that is, with box 227
    // filled and enabled.
    return scope(ctx) && chosen(ctx, QStringLiteral("OptDonaciones"), 1) && !boxBlank(ctx, 227) &&
           boxEnabled(ctx, 227);
}

// The mining count of box 228 is given (A27, A28).
bool miningCountGiven(RuleContext& ctx) {
    // A27 and A28 share this guard, which is A26's guard plus a filled box 228, so they apply only
    // where A26 passes.
    return agreement(ctx) && chosen(ctx, QStringLiteral("OptMineria"), 1) && !boxEmpty(ctx, 228);
}
// The three hydrocarbons counts are given (A30, A31), and their sum.
bool contractCountsGiven(RuleContext& ctx) {
    // Guard of A30 and A31: all three boxes must be filled, so it holds only where A29 passes.
    return agreement(ctx) && chosen(ctx, QStringLiteral("OptHidrocarburos"), 1) &&
           !boxEmpty(ctx, 275) && !boxEmpty(ctx, 276) && !boxEmpty(ctx, 277);
}
double contractCount(const RuleContext& ctx) {
    // Sum of the three boxes as numbers, for example 2 + 0 + 1 = 3; A30 fails on 0, and A31
    // compares the sum with the rows of grdHidrocarburos.
    return boxVal(ctx, 275) + boxVal(ctx, 276) + boxVal(ctx, 277);
}

// Prefixes shared by most exoneration messages and by the mining and hydrocarbons messages.
const QString kExoneraciones = QStringLiteral("Identificación - Exoneraciones y convenios : ");
const QString kMineria = QStringLiteral("Identificación - Minería e Hidrocarburos : ");

// Each brace list fills Rule's fields in declaration order: id, guard, test, message, silent
// treatment, target. An empty {} guard always applies, and an empty target sends the user nowhere.
RuleGroup build() {
    RuleGroup g;
    // The order of this list is the full check's order and the order in which its lines are
    // written.
    g.rules = {
        // --- Telephone: always ---
        {QStringLiteral("A1"),
         {},
         [](RuleContext& ctx) {
             // Lengths 1 to 5 fail, for example "12345"; an empty field (length 0) and lengths of
             // 6 or more pass this rule.
             const int n = vb::Len(telephone(ctx));
             return n >= 1 && n <= 5;
         },
         text(QStringLiteral("Identificación-Datos Generales : Ingrese su número de teléfono o un "
                             "número de referencia")),
         Silent::Same,
         {}},
        {QStringLiteral("A2"),
         {},
         [](RuleContext& ctx) {
             // Exactly 8 characters not starting with 9 fail, for example "12345678"; "91234567"
             // passes because it starts with 9.
             return vb::Len(telephone(ctx)) == 8 &&
                    vb::Left(telephone(ctx), 1) != QStringLiteral("9");
         },
         text(QStringLiteral("Identificación-Datos Generales : El número ingresado debe ser de 7 "
                             "dígitos, o un celular de 8 ó 7 dígitos")),
         Silent::Same,
         {}},
        {QStringLiteral("A3"),
         {},
         [](RuleContext& ctx) {
             // A leading 9 with fewer than 7 characters fails. "9123" fails both A1 and A3, so the
             // full check writes two lines while the silent check stops at A1.
             return vb::Left(telephone(ctx), 1) == QStringLiteral("9") &&
                    vb::Len(telephone(ctx)) < 7;
         },
         text(QStringLiteral(
             "Identificación-Datos Generales : El celular debe ser de 8 ó 7 dígitos")),
         Silent::Same,
         {}},
        // --- Rectification ---
        {QStringLiteral("A4"),
         [](RuleContext& ctx) { return chosen(ctx, QStringLiteral("OptRectifica"), 1); },
         [](RuleContext& ctx) {
             // Applies only to a rectifying return (index 1 of OptRectifica) and fails when
             // neither the income-tax nor the ITF check box is ticked.
             return checkValue(ctx, QStringLiteral("ChkRenta")) == 0 &&
                    checkValue(ctx, QStringLiteral("ChkITF")) == 0;
         },
         text(QStringLiteral(
             "Identificación-Rectificatoria : Indique el concepto que está rectificando. ")),
         Silent::Same,
         {}},
        // --- Income-tax scope ---
        {QStringLiteral("A5"),
         scope,
         [](RuleContext& ctx) { return unanswered(ctx, QStringLiteral("OptActEco")); },
         text(QStringLiteral(
             "Indique si ha obtenido ingresos al 31 de diciembre del 2006 iguales o superiores a "
             "S/. 1'700,000 (500 UIT) y se encuentra obligado a declarar el Balance de "
             "Comprobación según la Resolución de VELKA que aprueba el presente formulario.")),
         Silent::Same,
         {}},
        // A6 and A20 ask the same question; the silent check asks it once, at A20.
        {QStringLiteral("A6"),
         scope,
         unasked(QStringLiteral("OptBeneficiosTrib"), 0),
         text(QStringLiteral("Identificación-Exoneración, Convenios, Otros : Indique si esta "
                             "acogido o no a Beneficios Tributarios ")),
         Silent::Absent,
         {}},
        {QStringLiteral("A7"),
         scope,
         unasked(QStringLiteral("OptTipoCont"), 1),
         text(QStringLiteral(
             "Identificación - Exoneraciones y convenios : Indique si está exonerado totalmente "
             "del Impuesto a la Renta por alguna norma legal.")),
         Silent::Same,
         {}},
        {QStringLiteral("A8"),
         scopeAnd(QStringLiteral("OptTipoCont"), 1),
         blankCombo(QStringLiteral("cboBaseLegalExonera")),
         text(kExoneraciones + QStringLiteral("Seleccione la base legal de la Exoneración.")),
         Silent::Same,
         {}},
        {QStringLiteral("A9"),
         scopeAnd(QStringLiteral("OptTipoCont"), 1),
         blankOpenBox(216),
         text(kExoneraciones + QStringLiteral("Especifique Otros tipos de base legal.")),
         Silent::Same,
         {}},
        {QStringLiteral("A10"),
         scope,
         unasked(QStringLiteral("OptInafectacion"), 1),
         text(kExoneraciones +
              QStringLiteral(
                  "Indicar si está Inafecto al Impuesto a la Renta por alguna norma legal.")),
         Silent::Same,
         {}},
        {QStringLiteral("A11"),
         scopeAnd(QStringLiteral("OptInafectacion"), 1),
         blankCombo(QStringLiteral("cboBaseLegalInafecta")),
         text(kExoneraciones + QStringLiteral("Seleccione la base legal de inafectación.")),
         Silent::Same,
         {}},
        {QStringLiteral("A12"),
         scopeAnd(QStringLiteral("OptInafectacion"), 1),
         blankOpenBox(222),
         text(kExoneraciones +
              QStringLiteral("Especifique Otros tipos de base legal de inafectación.")),
         Silent::Same,
         {}},
        {QStringLiteral("A13"),
         scope,
         unasked(QStringLiteral("OptDonaciones"), 0),
         text(kExoneraciones +
              QStringLiteral(
                  "Indicar si está deduciendo gastos por concepto de donaciones según lo dispuesto "
                  "en el literal x) del artículo 37° del TUO del Impuesto a la Renta.")),
         Silent::Same,
         {}},
        {QStringLiteral("A14"),
         scopeAnd(QStringLiteral("OptDonaciones"), 1),
         blankOpenBox(227),
         text(kExoneraciones + QStringLiteral("Registre información de detalle de Donaciones.")),
         Silent::Same,
         {}},
        // Only the 50 main donations are declared.
        {QStringLiteral("A15"),
         donationsListed,
         [](RuleContext& ctx) { return countReturnRows(ctx, QStringLiteral("TMPFQZNDONAC")) > 50; },
         text(QStringLiteral("Identificación - Exoneraciones, convenios y otros : Solamente debe "
                             "registrar las 50 principales donaciones.")),
         Silent::Same,
         {}},
        {QStringLiteral("A16"),
         scope,
         unasked(QStringLiteral("OptConvEstab"), 0),
         text(kExoneraciones + QStringLiteral("Indique si tiene o no convenio de estabilidad.")),
         Silent::Same,
         {}},
        // The order number of the form that communicated the agreement: 8 to 10 characters.
        {QStringLiteral("A17"),
         scopeAnd(QStringLiteral("OptConvEstab"), 1),
         [](RuleContext& ctx) {
             // Length is counted on the untrimmed text, while boxBlank trims it.
             const int n = vb::Len(boxText(ctx, 224));
             // A blank box or a length outside 8 to 10 fails: "1234567" fails, "12345678" and
             // "1234567890" pass, "12345678901" fails.
             return boxBlank(ctx, 224) || n < 8 || n > 10;
         },
         text(kExoneraciones +
              QStringLiteral("Registre correctamente el número de orden del formulario con el que "
                             "comunicó el Convenio de Estabilidad.")),
         Silent::Same,
         {}},
        {QStringLiteral("A18"),
         scope,
         unasked(QStringLiteral("OptContMonExt"), 0),
         text(kExoneraciones +
              QStringLiteral(
                  "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera.")),
         Silent::Same,
         {}},
        {QStringLiteral("A19"),
         scope,
         unasked(QStringLiteral("OptDecPagMonExt"), 0),
         text(kExoneraciones + QStringLiteral("Indique si está autorizado a presentar sus "
                                              "Declaraciones de Tributos en Moneda Extranjera.")),
         Silent::Same,
         {}},
        {QStringLiteral("A20"),
         scope,
         unasked(QStringLiteral("OptBeneficiosTrib"), 0),
         text(kExoneraciones +
              QStringLiteral("Indique si esta acogido o no a Beneficios Tributarios.")),
         Silent::Same,
         {}},
        // The blank first item of the benefits list is no benefit.
        {QStringLiteral("A21"),
         scopeAnd(QStringLiteral("OptBeneficiosTrib"), 1),
         [](RuleContext& ctx) { return !benefitChosen(ctx); },
         text(kExoneraciones + QStringLiteral("Selecciones el rubro del beneficio.")),
         Silent::Same,
         {}},
        // Benefit code 9 is "another benefit", named in box 201.
        {QStringLiteral("A22"),
         [](RuleContext& ctx) {
             // A22 applies only when a benefit item is chosen, which is exactly when A21 passes.
             return scope(ctx) && chosen(ctx, QStringLiteral("OptBeneficiosTrib"), 1) &&
                    benefitChosen(ctx);
         },
         [](RuleContext& ctx) {
             // Only the last 10 characters of the item text are trimmed and compared. An item
             // whose last ten characters trim to "9" asks for box 201, and only while that box is
             // blank and enabled.
             return vb::Trim(vb::Right(comboText(ctx, QStringLiteral("cboBeneficiosTrib")), 10)) ==
                        QStringLiteral("9") &&
                    boxBlank(ctx, 201) && boxEnabled(ctx, 201);
         },
         text(kExoneraciones + QStringLiteral("Especifique Otros rubros del beneficio.")),
         Silent::Same,
         {}},
        // --- Stability agreement: mining and hydrocarbons ---
        {QStringLiteral("A23"),
         agreement,
         [](RuleContext& ctx) {
             // Fails only when neither question has an answer; A24 and A25 cover one answered with
             // index 0 and the other missing.
             return unanswered(ctx, QStringLiteral("OptMineria")) &&
                    unanswered(ctx, QStringLiteral("OptHidrocarburos"));
         },
         text(kMineria + QStringLiteral("Indique si tiene concesiones mineras o hidrocarburos.")),
         Silent::Same,
         {}},
        {QStringLiteral("A24"),
         agreementAnd(QStringLiteral("OptHidrocarburos"), 0),
         [](RuleContext& ctx) { return unanswered(ctx, QStringLiteral("OptMineria")); },
         text(kMineria + QStringLiteral("Indique si tiene concesiones mineras. ")),
         Silent::Same,
         {}},
        {QStringLiteral("A25"),
         agreementAnd(QStringLiteral("OptMineria"), 0),
         [](RuleContext& ctx) { return unanswered(ctx, QStringLiteral("OptHidrocarburos")); },
         text(kMineria + QStringLiteral("Indique si tiene concesiones de hidrocarburos. ")),
         Silent::Same,
         {}},
        {QStringLiteral("A26"),
         agreementAnd(QStringLiteral("OptMineria"), 1),
         [](RuleContext& ctx) { return boxEmpty(ctx, 228); },
         text(kMineria + QStringLiteral("Registre información en la casilla 228 .")),
         Silent::Same,
         {}},
        {QStringLiteral("A27"),
         miningCountGiven,
         [](RuleContext& ctx) { return boxVal(ctx, 228) == 0; },
         text(kMineria + QStringLiteral("El valor de la casilla 228 debe ser mayor a 0.")),
         Silent::Same,
         {}},
        // The concessions listed match the count of box 228 (also when A27 failed).
        {QStringLiteral("A28"),
         miningCountGiven,
         [](RuleContext& ctx) {
             // Compares box 228 as a number with the rows of grdMineria; 3 in the box and 2 rows
             // fail. With 0 in the box and no rows it passes here, A27 having failed already.
             return boxVal(ctx, 228) != listCount(ctx, QStringLiteral("grdMineria"));
         },
         [](RuleContext& ctx) {
             // Appends box 228 as typed, not the number compared.
             return kMineria +
                    QStringLiteral("Debe registrar el mismo número de concesiones señaladas en la "
                                   "casilla 228 : ") +
                    boxText(ctx, 228);
         },
         Silent::Same,
         {}},
        {QStringLiteral("A29"),
         agreementAnd(QStringLiteral("OptHidrocarburos"), 1),
         [](RuleContext& ctx) {
             // Any one of the three boxes left empty fails, for example 275 and 276 filled with
             // 277 empty.
             return boxEmpty(ctx, 275) || boxEmpty(ctx, 276) || boxEmpty(ctx, 277);
         },
         text(kMineria + QStringLiteral("Registre información en las casillas 275, 276 y 277.")),
         Silent::Same,
         {}},
        {QStringLiteral("A30"),
         contractCountsGiven,
         [](RuleContext& ctx) { return contractCount(ctx) == 0; },
         text(kMineria +
              QStringLiteral(
                  "El valor de la suma de las casillas 275, 276 y 277  debe ser mayor a 0.")),
         Silent::Same,
         {}},
        // The contracts listed match the three counts (also when A30 failed).
        {QStringLiteral("A31"),
         contractCountsGiven,
         [](RuleContext& ctx) {
             // Also checked with a zero sum: 0 against an empty grid passes, 0 against one row
             // fails.
             return contractCount(ctx) != listCount(ctx, QStringLiteral("grdHidrocarburos"));
         },
         [](RuleContext& ctx) {
             // Appends the sum through vb::Str rather than the three typed values.
             return kMineria +
                    QStringLiteral("Debe registrar el mismo número de contratos señalados en las "
                                   "casillas 275, 276 y 277 : ") +
                    vb::Str(contractCount(ctx));
         },
         Silent::Same,
         {}},
    };
    // The silent check asks the benefits question once (A20) and the
    // hydrocarbons counts before the mining count.
    for (const char* id : {"A1",  "A2",  "A3",  "A4",  "A5",  "A7",  "A8",  "A9",  "A10", "A11",
                           "A12", "A13", "A14", "A15", "A16", "A17", "A18", "A19", "A20", "A21",
                           "A22", "A23", "A24", "A25", "A29", "A26", "A27", "A28", "A30", "A31"}) {
        // A6 is left out and A29 stands before A26, so silentSequence checks the hydrocarbons
        // boxes before the mining box. A6 is Absent and would be dropped anyway.
        g.silentOrder.push_back(QString::fromLatin1(id));
    }
    return g;
}

} // namespace

const RuleGroup& identificationRules() {
    // Built on the first call and kept for the program's life; silentSequence keeps pointers into
    // its rules, which stay valid because this object never changes or moves.
    static const RuleGroup group = build();
    return group;
}

} // namespace kvr::validation
