// The trial-balance and financial-statement rules C1 to C22: the totals and
// the year's result of the historical trial balance, the cap on box 150 and
// the loss-compensation boxes, the balance sheet, the counterparty detail of
// boxes 301, 303, 304, 335 and 337 against 3 UIT, and the income statement.
#include "return_control_names.h"
#include "rules_readings_cd.h"
#include "validation_lookups.h"
#include "validation_readings.h"
#include "validation_rule.h"
#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace kvr::validation {

namespace {

// The historical trial balance is asked for: tab "Balance Comprobación" of the
// financial statements is enabled (the answer "Si" to the 500 UIT question).
bool trialBalance(RuleContext& c) {
    return incomeTaxScope(c) && tabEnabled(c, ctl::SSTab3, 3);
}

vb::Currency T(RuleContext& c, int k) {
    return cd::balanceTotal(c.form, k);
}
QString shown(vb::Currency amount) {
    return amount.toText();
}

// A pair of trial-balance totals that must be equal. The first pair (C2)
// recomputes the totals from the working trial balance first, so every rule
// after it reads this run's totals, whether C1 failed or not.
bool totalsDiffer(RuleContext& c, int debit, int credit) {
    return T(c, debit) != T(c, credit);
}
bool openingTotalsDiffer(RuleContext& c) {
    c.form.TotalizaBalance();
    return totalsDiffer(c, 1, 2);
}
std::function<QString(RuleContext&)> totalsMessage(const QString& head, int debit,
                                                   const QString& middle, int credit) {
    return [=](RuleContext& c) { return head + shown(T(c, debit)) + middle + shown(T(c, credit)); };
}

// Balance accounts plus the year's result (assets box 240, liabilities box 241)
// and results by nature plus the year's result (losses 242, gains 243).
vb::Currency balanceAssets(RuleContext& c) {
    return T(c, 11) + cd::Cy15(c, 240);
}
vb::Currency balanceLiabilities(RuleContext& c) {
    return T(c, 12) + cd::Cy15(c, 241);
}
vb::Currency natureLosses(RuleContext& c) {
    return T(c, 13) + cd::Cy15(c, 242);
}
vb::Currency natureGains(RuleContext& c) {
    return T(c, 14) + cd::Cy15(c, 243);
}

// C13: 20 % of box 106 less box 108, as a whole currency amount, never below 0.
vb::Currency box150Limit(RuleContext& c) {
    const vb::Currency base =
        vb::Currency::fromDouble(std::abs(N10(c, 106)) - std::abs(N10(c, 108)));
    const vb::Currency limit = vb::Currency::fromDouble(vb::Int(0.2 * base.toDouble()));
    return limit < vb::Currency() ? vb::Currency() : limit;
}

bool allEmpty(RuleContext& c, std::initializer_list<int> boxes) {
    return std::all_of(boxes.begin(), boxes.end(), [&](int b) { return boxEmpty(c, b); });
}
template <typename Boxes> bool allBlankOf(RuleContext& c, const Boxes& boxes) {
    return std::all_of(std::begin(boxes), std::end(boxes), [&](int b) { return boxBlank(c, b); });
}
bool allBlank(RuleContext& c, std::initializer_list<int> boxes) {
    return allBlankOf(c, boxes);
}

// The income-statement boxes whose presence C18 and C22 look for.
constexpr int kIncomeStatement[] = {461, 462, 464, 468, 469, 472, 473,
                                    475, 476, 477, 478, 480, 486, 490};
bool noIncomeStatement(RuleContext& c) {
    return allBlankOf(c, kIncomeStatement);
}

// C21: a counterparty row of boxes 301, 303, 304, 335 or 337 (document type
// 99 aside) whose amount is below 3 UIT of the return's period. The UIT of a
// period without one reads as 0; an amount that is empty or not a number
// reads as 0 (the row is reported for review); a row without amount (Null)
// never fails.
bool detailBelowThreeUit(RuleContext& c) {
    db::Database& db = cd::database(c);
    const QString periodo = c.form.services().periodo;
    const double threeUit = 3.0 * cd::numberOrZero(ObtenerUIT(db, periodo));
    db::Query q(db,
                QStringLiteral("SELECT saldo FROM TMPFMBWCASEF WHERE TIP_DOC_D = 6 "
                               "AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ? "
                               "AND Casilla IN ('301', '303', '304', '335', '337') "
                               "AND tipo_doc <> 99 ORDER BY rowid"),
                {c.ruc, periodo, c.form.services().formulario});
    while (q.next()) {
        if (q.isNull(QStringLiteral("saldo"))) {
            continue;
        }
        if (cd::numberOrZero(q.text(0)) < threeUit) {
            return true;
        }
    }
    return false;
}

std::vector<Rule> statementRuleList() {
    return {
        {.id = QStringLiteral("C1"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return !c.form.ExisteBalance(); },
         .message = text(
             QStringLiteral("Debe ingresar información en el balance de comprobación histórico"))},
        {.id = QStringLiteral("C2"),
         .appliesWhen = trialBalance,
         .failsWhen = openingTotalsDiffer,
         .message =
             totalsMessage(QStringLiteral("El total saldos iniciales no son iguales. Debe = "), 1,
                           QStringLiteral(" y Haber = "), 2)},
        {.id = QStringLiteral("C3"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return totalsDiffer(c, 3, 4); },
         .message =
             totalsMessage(QStringLiteral("Los totales de movimientos del ejercicio . Debe = "), 3,
                           QStringLiteral(" y Haber = "), 4)},
        {.id = QStringLiteral("C4"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return totalsDiffer(c, 5, 6); },
         .message =
             totalsMessage(QStringLiteral("Los totales de sumas del mayor no son iguales. Debe = "),
                           5, QStringLiteral(" y Haber = "), 6)},
        {.id = QStringLiteral("C5"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return totalsDiffer(c, 7, 8); },
         .message = totalsMessage(
             QStringLiteral("Los totales de Saldos al 31/12/2006 no son iguales. Deudor = "), 7,
             QStringLiteral(" y Acreedor = "), 8)},
        {.id = QStringLiteral("C6"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return totalsDiffer(c, 9, 10); },
         .message = totalsMessage(
             QStringLiteral("El total transferencias y cancelaciones no son iguales. Debe = "), 9,
             QStringLiteral(" Haber = "), 10)},
        {.id = QStringLiteral("C7"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return balanceAssets(c) != balanceLiabilities(c); },
         .message =
             [](RuleContext& c) {
                 return QStringLiteral(
                            "El sub-total cuentas de balance+ Resultados del ejercicio no son "
                            "iguales. Activo = ") +
                        shown(balanceAssets(c)) + QStringLiteral(" Pasivo = ") +
                        shown(balanceLiabilities(c));
             }},
        {.id = QStringLiteral("C8"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return natureLosses(c) != natureGains(c); },
         .message =
             [](RuleContext& c) {
                 return QStringLiteral(
                            "El sub-total Resultados por Naturaleza + Resultados del ejercicio "
                            "no son iguales. Pérdidas = ") +
                        shown(natureLosses(c)) + QStringLiteral(" Ganancias = ") +
                        shown(natureGains(c));
             }},
        {.id = QStringLiteral("C9"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return N15(c, 241) != N15(c, 242); },
         .message = text(QStringLiteral(
             "Balance de Comprobación - Resultados del ejercicio : Cuentas de "
             "Balance-Pasivo debe ser igual a  Resultados por Naturaleza-Pérdidas."))},
        {.id = QStringLiteral("C10"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return N15(c, 241) != N15(c, 492); },
         .message =
             text(QStringLiteral("Balance de Comprobación - Resultados del ejercicio : Cuentas de "
                                 "Balance-Pasivo debe ser igual a la Casilla 492 - Resultado del "
                                 "ejercicio -Utilidad del Estado de Ganancias y de Pérdidas."))},
        {.id = QStringLiteral("C11"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return N15(c, 240) != N15(c, 243); },
         .message = text(QStringLiteral(
             "Balance de Comprobación - Resultados del ejercicio : Cuentas de "
             "Balance-Activo debe ser igual a  Resultados por Naturaleza-Ganancias."))},
        {.id = QStringLiteral("C12"),
         .appliesWhen = trialBalance,
         .failsWhen = [](RuleContext& c) { return std::abs(N15(c, 240)) != std::abs(N15(c, 493)); },
         .message =
             text(QStringLiteral("Balance de Comprobación - Resultados del ejercicio : Cuentas de "
                                 "Balance-Activo debe ser igual a la Casilla 493 - Resultado del "
                                 "ejercicio -Pérdida del Estado de Ganancias y de Pérdidas."))},
        {.id = QStringLiteral("C13"),
         .appliesWhen = incomeTaxScope,
         .failsWhen =
             [](RuleContext& c) { return box150Limit(c).toDouble() < std::abs(N10(c, 150)); },
         .message =
             [](RuleContext& c) {
                 return QStringLiteral(
                            "Impuesto a la Renta : El valor de la casilla 150 no podrá ser "
                            "mayor al 20% de la casilla 106 - casilla 108 : monto = ") +
                        vb::Trim(vb::Str(box150Limit(c).toDouble()));
             }},
        {.id = QStringLiteral("C14"),
         .appliesWhen = incomeTaxScope,
         .failsWhen =
             [](RuleContext& c) {
                 const double rentaNeta = N10(c, 106);
                 return rentaNeta > 0 && rentaNeta < std::abs(N10(c, 108)) && N10(c, 107) <= 0;
             },
         .message = text(
             QStringLiteral("El total de compensación de pérdidas no puede ser mayor que la Renta "
                            "Neta del ejercicio (Casilla 106)"))},
        // Box 108 empty reads as 0 (a loss in box 107 then fails the rule).
        {.id = QStringLiteral("C15"),
         .appliesWhen =
             [](RuleContext& c) {
                 return incomeTaxScope(c) && !boxEmpty(c, 107) && A12(c, 107) > 0;
             },
         .failsWhen =
             [](RuleContext& c) { return A12(c, 108) != std::abs(N12(c, 111)) - A12(c, 107); },
         .message =
             text(QStringLiteral("El total de la casilla 108 no es correcto , ingrese nuevamente y "
                                 "recalcule"))},
        {.id = QStringLiteral("C16"),
         .appliesWhen = incomeTaxScope,
         .failsWhen =
             [](RuleContext& c) {
                 return allEmpty(c, {300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313,
                                     314, 315, 316, 317, 325, 327, 328, 329, 303, 326});
             },
         .message = text(QStringLiteral(
             "Estados Financieros - Activo : Debe registrar valores en el Activo "))},
        // Liabilities all blank, or equity all blank: one line at most.
        {.id = QStringLiteral("C17"),
         .appliesWhen = incomeTaxScope,
         .failsWhen =
             [](RuleContext& c) {
                 return allBlank(c, {331, 332, 333, 335, 336, 337, 338, 339, 340, 341}) ||
                        allBlank(c, {344, 345, 346, 347, 349, 348, 350, 352, 353, 354, 355});
             },
         .message = text(
             QStringLiteral("Estados Financieros - Activo : Debe registrar valores en el Pasivo y "
                            "Patrimonio "))},
        {.id = QStringLiteral("C18"),
         .appliesWhen =
             [](RuleContext& c) {
                 return incomeTaxScope(c) && (!boxBlank(c, 354) || !boxBlank(c, 355));
             },
         .failsWhen = noIncomeStatement,
         .message = text(
             QStringLiteral("Estados Financieros-Pasivo y Patrimonio : Si existe la casilla 354 ó "
                            "355 debe existir información en el Estado de Ganancias y Perdidas"))},
        {.id = QStringLiteral("C19"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = [](RuleContext& c) { return N12(c, 330) != N12(c, 358); },
         .message = text(
             QStringLiteral("Estados Financieros-Pasivo y Patrimonio : El Total Activo debe ser "
                            "igual a Total Pasivo + Patrimonio  (Histórico)"))},
        {.id = QStringLiteral("C20"),
         .appliesWhen =
             [](RuleContext& c) {
                 return incomeTaxScope(c) &&
                        (chosen(c, ctl::OptTipoCont, 1) || chosen(c, ctl::OptInafectacion, 1) ||
                         chosen(c, ctl::OptDomiciliado, 0));
             },
         .failsWhen =
             [](RuleContext& c) {
                 const QString t = c.form.boxes().text(348);
                 return t != QStringLiteral("0") && !t.isEmpty();
             },
         .message = text(
             QStringLiteral("Estados Financieros-Pasivo y Patrimonio : No debe existir información "
                            "en la Casilla 348"))},
        {.id = QStringLiteral("C21"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = detailBelowThreeUit,
         .message = text(QStringLiteral(
             "Revisar los asistentes de las casillas 301, 303, 304, 335, 337. Existe "
             "información ingresada que debe ser mayor a 3 UIT."))},
        {.id = QStringLiteral("C22"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = noIncomeStatement,
         .message =
             text(QStringLiteral("Debe ingresar algun valor en Estado de Ganancias y Pérdidas"))},
    };
}

} // namespace

const RuleGroup& statementRules() {
    // The silent check makes the statement tests first, then the box-113 rule
    // (D1) ahead of the trial balance; C18 and C21 come among the tax rules
    // (named in that group's order). Every id stands in exactly one group's
    // order; the groups' orders one after the other give the silent check's.
    static const RuleGroup group{
        statementRuleList(),
        ruleIds({"C13", "C14", "C15", "C16", "C17", "C19", "C22", "C20", "D1",  "C1", "C2",
                 "C3",  "C4",  "C5",  "C6",  "C7",  "C8",  "C9",  "C10", "C11", "C12"})};
    return group;
}

} // namespace kvr::validation
