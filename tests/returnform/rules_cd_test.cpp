// The trial-balance, financial-statement, tax and complementary rules, each
// group walked directly over a return held by the model, and the lookups of
// the yearly reference values and the stored boxes.
#include "frm_qzn_handlers.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "validation_lookups.h"
#include "validation_rule.h"
#include "validation_run.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

using namespace kvr;
using namespace kvr::validation;
using kvr::test::kRuc;

namespace {

// The full check over one group: the lines of the failing rules, in order.
QStringList fullCheck(const RuleGroup& group, RuleContext& c) {
    QStringList lines;
    for (const Rule& rule : group.rules) {
        // Rules marked Silent::Only belong to silentCheck and are never reported here, even when
        // they would fail.
        if (rule.silent == Silent::Only) {
            continue;
        }
        // A rule with no appliesWhen is always evaluated. A rule is skipped only when its
        // predicate is set and returns false.
        if (rule.appliesWhen && !rule.appliesWhen(c)) {
            continue;
        }
        // message is built only after failsWhen returned true, on the same context. The line can
        // therefore carry figures read from that state, as the trial-balance totals lines do.
        if (rule.failsWhen(c)) {
            lines << rule.message(c);
        }
    }
    return lines;
}

// Searches statementRules first, then taxAndComplementRules, and returns the first rule with a
// matching id. The pointer refers into the group's own rules vector. The result is nullptr for an
// unknown id.
const Rule* findRule(const QString& id) {
    for (const RuleGroup* group : {&statementRules(), &taxAndComplementRules()}) {
        for (const Rule& rule : group->rules) {
            if (rule.id == id) {
                return &rule;
            }
        }
    }
    return nullptr;
}

// The silent check over both groups: their orders one after the other, each
// id looked up in either group; the id of the first failing test, "" when
// every test passes.
QString silentCheck(RuleContext& c) {
    // This check ignores each rule's silent field and follows only the groups' silentOrder lists.
    // An id missing from those lists (D14 and D15, as the catalogue tests expect) is never
    // evaluated here. The scan stops at the first failure, so later failures stay hidden.
    for (const RuleGroup* group : {&statementRules(), &taxAndComplementRules()}) {
        for (const QString& id : group->silentOrder) {
            const Rule* rule = findRule(id);
            if (!rule) {
                // ADD_FAILURE records a non-fatal failure and the loop goes on, so one unknown id
                // does not hide the results of the ids after it.
                ADD_FAILURE() << "no rule " << id.toStdString();
                continue;
            }
            if (rule->appliesWhen && !rule->appliesWhen(c)) {
                continue;
            }
            if (rule->failsWhen(c)) {
                return id;
            }
        }
    }
    return QString();
}

// Builds the expected lists from UTF-8 literals, so accented messages compare equal to what the
// rules produce.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) {
        out << QString::fromUtf8(t);
    }
    return out;
}

// The lines of the rules written out as the return's user reads them.
const char* const kC1 = "Debe ingresar información en el balance de comprobación histórico";
// The messages below are compared character for character, double spaces and trailing blanks
// included. Messages used by a single test are written inline in that test instead.
const char* const kC10 =
    "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Pasivo debe ser igual "
    "a la Casilla 492 - Resultado del ejercicio -Utilidad del Estado de Ganancias y de Pérdidas.";
const char* const kC12 =
    "Balance de Comprobación - Resultados del ejercicio : Cuentas de Balance-Activo debe ser igual "
    "a la Casilla 493 - Resultado del ejercicio -Pérdida del Estado de Ganancias y de Pérdidas.";
const char* const kC14 = "El total de compensación de pérdidas no puede ser mayor que la Renta "
                         "Neta del ejercicio (Casilla 106)";
const char* const kC15 =
    "El total de la casilla 108 no es correcto , ingrese nuevamente y recalcule";
const char* const kC16 = "Estados Financieros - Activo : Debe registrar valores en el Activo ";
const char* const kC17 =
    "Estados Financieros - Activo : Debe registrar valores en el Pasivo y Patrimonio ";
const char* const kC18 = "Estados Financieros-Pasivo y Patrimonio : Si existe la casilla 354 ó 355 "
                         "debe existir información en el Estado de Ganancias y Perdidas";
const char* const kC19 = "Estados Financieros-Pasivo y Patrimonio : El Total Activo debe ser igual "
                         "a Total Pasivo + Patrimonio  (Histórico)";
const char* const kC20 =
    "Estados Financieros-Pasivo y Patrimonio : No debe existir información en la Casilla 348";
const char* const kC21 = "Revisar los asistentes de las casillas 301, 303, 304, 335, 337. Existe "
                         "información ingresada que debe ser mayor a 3 UIT.";
const char* const kC22 = "Debe ingresar algun valor en Estado de Ganancias y Pérdidas";

const char* const kD1 = "Impuesto a la Renta : Debe ingresar valor en la casilla 113";
const char* const kD2 =
    "Información Complementaria - Información de personal discapacitado empleado : Si registró "
    "información sobre personal discapacitado debe registrarla también en el detalle de la "
    "casilla 105 (Impuesto a la Renta - Deducciones para determinar la Renta Imponible).";
const char* const kD3 = "Información Complementaria - Información de personal discapacitado "
                        "empleado : Los valores de las casillas 289, 290 y 291 deben ser "
                        "mayores a 0.";
const char* const kD4 =
    "Información Complementaria - Información de personal discapacitado empleado : El monto "
    "adicional deducible por personal con discapacidad empleado excede el límite permitido por "
    "el D.S. N°122-2004-EF.";
const char* const kD6 = "Información Complementaria - El detalle de la casilla 105 (Impuesto a "
                        "la Renta - Deducciones para determinar la Renta Imponible) debe ser "
                        "blanco o 0.";
const char* const kD7 =
    "Información Complementaria - Información de personal discapacitado empleado: Si registró "
    "información sobre personal discapacitado en el detalle de la casilla 105 (Impuesto a la "
    "Renta - Deducciones para determinar la Renta Imponible), debe registrar información en las "
    "casillas 289, 290 y 291.";
const char* const kD8 = "Determinación de la Deuda : Indique la forma de pago.";
const char* const kD9 = "Determinación de la Deuda : Ingrese el importe a pagar (casilla 180)";
const char* const kD10 = "Determinación de la Deuda : Ingrese el importe a pagar (casilla 181)";
const char* const kD14 = "Información Complementaria : Debe ingresar el código de la zona de "
                         "colegiatura del contador";
const char* const kD15 =
    "Información Complementaria : Debe Ingresar el Nro. C.P.C. o el Nro. C.M.A. del contador";
const char* const kD17 = "Información complementaria - Mermas : Indicar si a deducido gastos por "
                         "mermas en el ejercicio gravable 2006.";
const char* const kD18 = "Información complementaria - Mermas : Si a deducido gastos por mermas en "
                         "el ejercicio gravable 2006 debe registrarlos.";
const char* const kD28 = "Información complementaria - Operaciones Financieras :  Si durante el "
                         "2006 ha administrado operaciones financieras que correspondan a "
                         "terceros debe registrarlas.";
const char* const kD31 = "Información complementaria - Información General : El porcentaje del "
                         "personal con discapacidad no debe ser mayor a 100%. ";
const char* const kD35 = "Información Complementaria : Debe ingresar el total de vehículos "
                         "asignados a actividades de dirección, representación y administración.";
const char* const kD36 = "Información Complementaria : El total de vehículos asignados a "
                         "actividades de dirección, representación y administración debe ser "
                         "igual al total de registros ingresados.";
const char* const kD37 = "Información Complementaria : Debe ingresar detalle de vehículos.";
const char* const kD38 = "Información Complementaria : Debe consignar información de los "
                         "principales socios, asociados, participacionistas y otros.";
const char* const kD39 = "Información Complementaria : El Porcentaje de participación sobre el "
                         "capital debe ser 100% en información de los principales socios, "
                         "asociados, participacionistas y otros.";
const char* const kD42 =
    "ITF: El monto ingresado en la casilla 156 no puede ser mayor que la casilla 155.";

// A return of a company (RUC beginning with 20) that passes every rule of
// both groups: not a rectification, no trial balance asked for, the balance
// sheet and the income statement filled, the debt paid in cash, the legal
// representative given, every complementary question answered No, one
// partner with the whole capital. The recalculation is detached: the rules
// read the box texts as they stand, so each test sets exactly the texts it
// names.
class RulesCD : public test::OpeningFixture {
protected:
    // The handlers are installed first and the change handler is cleared after, so the clearing
    // holds for every setText made by the tests.
    void SetUp() override {
        installFrmQZNHandlers(form);
        boxes.setChangeHandler(nullptr);
        controls.tabs(ctl::SSTab3).enabled[3] = false; // "No" to the 500 UIT question
        controls.tabs(ctl::SSTab4).visible[4] = false; // no vehicles page
        // These texts satisfy the statement rules together. Changing box 358 alone to 999 makes
        // C19 fail, and blanking 461 with 354 set gives C22. Boxes 113, 180 and 181 answer D1, D9
        // and D10. Boxes 225 and 226 give the representative.
        for (const auto& [box, text] :
             std::vector<std::pair<int, const char*>>{{300, "1,000"},
                                                      {330, "1,000"},
                                                      {331, "500"},
                                                      {344, "500"},
                                                      {358, "1,000"},
                                                      {461, "5,000"},
                                                      {113, "300"},
                                                      {180, "0"},
                                                      {181, "0"},
                                                      {225, "GERENTE"},
                                                      {226, "12345678"}}) {
            boxes.setText(box, QString::fromUtf8(text));
        }
        // "E" passes D8. The payment tests show that "X" and the lower-case "e" fail, and that "C"
        // also needs a bank and a cheque number for D43.
        form.payment().TipoPago = QStringLiteral("E");
        // preset(0) answers No on every topic question, so none of the complementary topics asks
        // for rows.
        for (const QLatin1StringView pair :
             {ctl::OptMermas, ctl::OptDesmedros, ctl::OptRegalias, ctl::OptPerdidaExtraord,
              ctl::OptAlquileres, ctl::OptOperAdminFin, ctl::OptOperFinAdmin}) {
            controls.option(pair).preset(0);
        }
        // A single row holding 100 satisfies both D38 (partners listed) and D39 (the whole
        // capital).
        partner(1, "100");
    }

    // A partner; a null percentage is one not given.
    void partner(int n, const char* percentage) {
        // Writes row n of the partners table for kRuc. A null QVariant is stored when no
        // percentage is given. The partner tests show that such a row adds nothing to the total
        // and does not make it fail.
        test::insertFamilyRow(
            db(), "TMPFMBWSOCIOS", kRuc, n,
            {{"tipo_socio", "01"}, {"porcentaje", percentage ? QVariant(percentage) : QVariant()}});
    }
    // Deletes the rows of every RUC, not only kRuc.
    void clearPartners() { db().execute("DELETE FROM TMPFMBWSOCIOS"); }
    // As the tests use it, numero 404 holds the UIT and 982 the minimum wage, argumento is a
    // yyyymmdd date and funcion the amount as text.
    void param(const char* numero, const char* argumento, const char* funcion) {
        db().execute("INSERT INTO PARAM VALUES (?, ?, ?, '000')", {numero, argumento, funcion});
    }
    // This is the stored deduction that the disabled-staff rules compare against (D2, D4, D6, D7).
    // It is written through insertBox with the fixture's defaults for the return.
    void storeBox553(const char* value) { test::insertBox(db(), "553", value); }
    // The amounts are copied so the caller's map stays intact. Columns left out of the map stay
    // absent from the row, which the C1 test relies on. Unlike the family rows, no RUC is written.
    void balanceRow(int account, const test::Values& amounts) {
        test::Values values = amounts;
        values["codigo"] = QString::number(account);
        values["descrip"] = QStringLiteral("Cuenta");
        test::insertRow(db(), "TMPFMBWBALANCE", values);
    }
    void set(int box, const char* text) { boxes.setText(box, QString::fromUtf8(text)); }

    // All three checks share one context, so a box or control changed between calls is seen by the
    // next call.
    QStringList statements() { return fullCheck(statementRules(), context); }
    QStringList tax() { return fullCheck(taxAndComplementRules(), context); }
    QString silent() { return silentCheck(context); }

    // Declared last and initialised after the fixture base, so form and db() already exist. kRuc
    // makes the company rules apply; a person's RUC is built separately where needed.
    RuleContext context{form, kRuc, &db()};
};

// The baseline. Each other test changes only what it names from here, so each expected list
// contains just the rules that test touches.
TEST_F(RulesCD, ACompleteReturnPassesBothGroupsAndTheSilentCheck) {
    EXPECT_EQ(statements(), QStringList());
    EXPECT_EQ(tax(), QStringList());
    EXPECT_EQ(silent(), QString());
}

// This turns on the trial-balance tab, the vehicles page and ITF so more rules run. The pending
// change records are drained first, so only changes made by the three checks could show up.
TEST_F(RulesCD, TheRulesOnlyReadTheForm) {
    controls.tabs(ctl::SSTab3).enabled[3] = true;
    controls.tabs(ctl::SSTab4).visible[4] = true;
    controls.option(ctl::OptITF).preset(1);
    boxes.takeChanged();
    controls.takeChanged();
    statements();
    tax();
    silent();
    EXPECT_TRUE(boxes.takeChanged().empty());
    EXPECT_TRUE(controls.takeChanged().empty());
}

// ---- The catalogue -------------------------------------------------------

TEST_F(RulesCD, EveryRuleOfBothTablesIsInTheCatalogueInTheTablesOrder) {
    const QStringList c{"C1",  "C2",  "C3",  "C4",  "C5",  "C6",  "C7",  "C8",
                        "C9",  "C10", "C11", "C12", "C13", "C14", "C15", "C16",
                        "C17", "C18", "C19", "C20", "C21", "C22"};
    const QStringList d{"D1",  "D2",  "D3",  "D4",  "D5",  "D6",  "D7",  "D8",  "D9",  "D10", "D11",
                        "D12", "D13", "D14", "D15", "D16", "D17", "D18", "D19", "D20", "D21", "D22",
                        "D23", "D24", "D25", "D26", "D27", "D28", "D29", "D30", "D31", "D32", "D33",
                        "D34", "D35", "D36", "D37", "D38", "D39", "D40", "D41", "D42", "D43"};
    QStringList ids;
    for (const Rule& r : statementRules().rules) {
        ids << r.id;
        // failsWhen and message are callables tested as bool. Every rule, C and D alike, must have
        // both set.
        EXPECT_TRUE(r.failsWhen) << r.id.toStdString();
        EXPECT_TRUE(r.message) << r.id.toStdString();
    }
    EXPECT_EQ(ids, c);
    ids.clear();
    for (const Rule& r : taxAndComplementRules().rules) {
        ids << r.id;
        EXPECT_TRUE(r.failsWhen) << r.id.toStdString();
        EXPECT_TRUE(r.message) << r.id.toStdString();
    }
    EXPECT_EQ(ids, d);
    // Only the cheque test belongs to the silent check alone; only the
    // accountant's zone and number are left out of it.
    for (const QString& id : c + d) {
        // Only D43 is Silent::Only and only D14 and D15 are Silent::Absent. Every other id must be
        // Silent::Same.
        const Silent expected = id == "D43"                  ? Silent::Only
                                : id == "D14" || id == "D15" ? Silent::Absent
                                                             : Silent::Same;
        EXPECT_EQ(findRule(id)->silent, expected) << id.toStdString();
    }
}

// This joins the statements' silentOrder with the tax group's. That is the order silentCheck
// walks, and the order in which it picks the first failing id.
TEST_F(RulesCD, TheSilentOrderMakesEveryTestOnceInItsOwnOrder) {
    QStringList order;
    for (const RuleGroup* group : {&statementRules(), &taxAndComplementRules()}) {
        for (const QString& id : group->silentOrder) {
            order << id;
        }
    }
    const QStringList expected{
        "C13", "C14", "C15", "C16", "C17", "C19", "C22", "C20", "D1",  "C1",  "C2",  "C3",  "C4",
        "C5",  "C6",  "C7",  "C8",  "C9",  "C10", "C11", "C12", "D8",  "C18", "D16", "D13", "D9",
        "D31", "D10", "D43", "D11", "D12", "C21", "D38", "D39", "D40", "D41", "D42", "D2",  "D3",
        "D4",  "D5",  "D6",  "D7",  "D17", "D18", "D19", "D20", "D21", "D22", "D23", "D24", "D25",
        "D26", "D27", "D28", "D29", "D30", "D32", "D33", "D34", "D35", "D36", "D37"};
    EXPECT_EQ(order, expected);
    // Every test but the accountant's zone and number (D14, D15), once.
    EXPECT_EQ(
        std::set<QString>(order.begin(), order.end()).size(),
        std::size_t(statementRules().rules.size() + taxAndComplementRules().rules.size() - 2));
}

// ---- Trial balance (C1-C12) ---------------------------------------------

TEST_F(RulesCD, NoTrialBalanceRuleWithoutTheTabOrOnARectificationOfTheItfOnly) {
    // With the tab disabled, neither a row with an opening debit of 5 nor box 240 brings up a C
    // rule.
    controls.tabs(ctl::SSTab3).enabled[3] = false;
    balanceRow(10, {{"saldos_ini_d", "5"}});
    set(240, "7");
    EXPECT_EQ(statements(), QStringList());

    // A rectification (OptRectifica 1) with only ITF checked also skips the trial balance, even
    // with the tab enabled.
    controls.tabs(ctl::SSTab3).enabled[3] = true;
    controls.option(ctl::OptRectifica).preset(1);
    controls.check(ctl::ChkRenta).preset(0);
    controls.check(ctl::ChkITF).preset(1);
    EXPECT_EQ(statements(), QStringList());
}

// One row has no amount column and one has an empty text. Together they count as no trial balance
// at all, so only C1 is written and none of the totals lines appear.
TEST_F(RulesCD, ATrialBalanceWithoutAmountsWritesC1AndNoTotals) {
    controls.tabs(ctl::SSTab3).enabled[3] = true;
    balanceRow(10, {});
    balanceRow(11, {{"suma_mayor_d", ""}});
    EXPECT_EQ(statements(), lines({kC1}));
    EXPECT_EQ(silent(), "C1");
}

// Opening balances 100/100, liabilities 1,500 and losses by nature 1,500,
// with a result of the year of 1,500 in boxes 240 and 243 (and 493 as a loss).
class BalancedTrialBalance : public RulesCD {
protected:
    // The base SetUp runs first so the trial balance sits on the complete return. The tab is then
    // re-enabled because the base disables it.
    void SetUp() override {
        RulesCD::SetUp();
        controls.tabs(ctl::SSTab3).enabled[3] = true;
        balanceRow(10, {{"saldos_ini_d", "100"}, {"saldos_ini_h", "100"}});
        balanceRow(11, {{"cuenta_bal_p", "1500"}, {"result_nat_p", "1500"}});
        set(240, "1,500");
        set(243, "1,500");
        set(493, "(1,500)");
    }
};

// The parenthesised "(1,500)" in 493 is accepted against the 1,500 of box 240. After the check,
// form.cyTotalBalance(12) reads 1500.
TEST_F(BalancedTrialBalance, PassesAndBox493InParenthesesMatchesBox240) {
    EXPECT_EQ(statements(), QStringList());
    EXPECT_EQ(silent(), QString());
    EXPECT_EQ(form.cyTotalBalance(12), "1500");
}

// Opening debits become 100 + 0.01 = 100.01 against credits of 100, so C2 shows both totals with
// their decimals. The movements of 10.5 on each side balance and write no line. The silent check
// reaches C2 because every id before it in its order passes.
TEST_F(BalancedTrialBalance, TotalsThatDifferByOneCentShowTheirDecimals) {
    balanceRow(12, {{"saldos_ini_d", "0.01"}, {"mov_ejerci_d", "10.5"}, {"mov_ejerci_h", "10.5"}});
    EXPECT_EQ(statements(),
              lines({"El total saldos iniciales no son iguales. Debe = 100.01 y Haber = 100"}));
    EXPECT_EQ(silent(), "C2");
}

// Each pair differs by the amount put on one side only. The Activo side is the new 50 plus the
// result of the year of 1,500, giving 1550 against the Pasivo of 1500. The Ganancias side is 20
// plus the 1,500 result, giving 1520 against the Pérdidas of 1500. C10 and C12 are not affected.
TEST_F(BalancedTrialBalance, EachPairOfTotalsAndTheResultOfTheYear) {
    balanceRow(12, {{"mov_ejerci_d", "3"},
                    {"suma_mayor_h", "4"},
                    {"saldo_deudor", "-2.5"},
                    {"tran_cance_h", "7"},
                    {"cuenta_bal_a", "50"},
                    {"result_nat_g", "20"}});
    EXPECT_EQ(statements(),
              lines({"Los totales de movimientos del ejercicio . Debe = 3 y Haber = 0",
                     "Los totales de sumas del mayor no son iguales. Debe = 0 y Haber = 4",
                     "Los totales de Saldos al 31/12/2006 no son iguales. Deudor = -2.5 y "
                     "Acreedor = 0",
                     "El total transferencias y cancelaciones no son iguales. Debe = 0 Haber = 7",
                     "El sub-total cuentas de balance+ Resultados del ejercicio no son iguales. "
                     "Activo = 1550 Pasivo = 1500",
                     "El sub-total Resultados por Naturaleza + Resultados del ejercicio no son "
                     "iguales. Pérdidas = 1500 Ganancias = 1520"}));
}

// Box 493 at (1,400) and box 492 at 1,500 fail both C10 and C12. The silent check names C10
// because it comes before C12 in the order.
TEST_F(BalancedTrialBalance, TheResultBoxesAgainstEachOtherAndTheIncomeStatement) {
    set(493, "(1,400)");
    set(492, "1,500");
    EXPECT_EQ(statements(), lines({kC10, kC12}));
    EXPECT_EQ(silent(), "C10");

    // Box 241 and box 492 hold the same signed number: C10 passes; C9 then
    // compares 241 with 242, C7 and C8 the subtotals with the result boxes.
    set(493, "(1,500)");
    set(241, "1,500");
    set(242, "1,500");
    balanceRow(12, {{"cuenta_bal_a", "1500"}, {"result_nat_g", "1500"}});
    EXPECT_EQ(statements(), QStringList());
    set(242, "1,499");
    // Lowering box 242 by one moves only the Pérdidas side. Pérdidas is row 11's 1,500 plus box
    // 242's 1,499, which is 2999. Ganancias is row 12's 1,500 plus the 1,500 it held before, which
    // is 3000.
    EXPECT_EQ(statements(),
              lines({"El sub-total Resultados por Naturaleza + Resultados del ejercicio no son "
                     "iguales. Pérdidas = 2999 Ganancias = 3000",
                     "Balance de Comprobación - Resultados del ejercicio : Cuentas de "
                     "Balance-Pasivo debe ser igual a  Resultados por Naturaleza-Pérdidas."}));
}

// ---- Box 150 and the loss compensation (C13-C15) -------------------------

struct Box150Case {
    // Box texts are given exactly as typed, parentheses included; expected is the full output of
    // the statement group.
    const char* box106;
    const char* box108;
    const char* box150;
    QStringList expected;
};

// In the first case the bound is 20% of (10,000 - 2,000) = 1,600, so 1,600 passes and 1,601 fails.
// With 106 at 1,000 the difference is negative and the bound shows as 0. Any amount in 150 then
// fails, and the compensation of 2,000 over 1,000 adds C14. With 150 empty only C14 remains. In
// the last case, 10,003 gives 20% of 8,003, so 1,600 passes.
TEST_F(RulesCD, Box150IsCappedAtTwentyPercentOf106Less108) {
    const std::vector<Box150Case> cases{
        {"10,000", "(2,000)", "(1,600)", {}},
        {"10,000", "(2,000)", "(1,601)",
         lines({"Impuesto a la Renta : El valor de la casilla 150 no podrá ser mayor al 20% de la "
                "casilla 106 - casilla 108 : monto = 1600"})},
        {"1,000", "(2,000)", "(1)",
         lines({"Impuesto a la Renta : El valor de la casilla 150 no podrá ser mayor al 20% de la "
                "casilla 106 - casilla 108 : monto = 0",
                kC14})},
        {"1,000", "(2,000)", "", lines({kC14})},
        {"10,003", "(2,000)", "(1,600)", {}},
    };
    // Every case sets all three boxes, so no value carries over from the previous case.
    for (const Box150Case& k : cases) {
        set(106, k.box106);
        set(108, k.box108);
        set(150, k.box150);
        EXPECT_EQ(statements(), k.expected) << k.box106 << " " << k.box150;
    }
}

// Box 108 must be 2,000 - 500 = 1,500, so (1,400) fails. An empty 108 counts as 0 and fails too.
// The silent check names C15 because C13 and C14 still pass.
TEST_F(RulesCD, Box108MustBe111LessTheLossOf107AndAnEmpty108ReadsAsZero) {
    set(107, "(500)");
    set(111, "(2,000)");
    set(108, "(1,500)");
    EXPECT_EQ(statements(), QStringList());
    set(108, "(1,400)");
    EXPECT_EQ(statements(), lines({kC15}));
    set(108, "");
    EXPECT_EQ(statements(), lines({kC15}));
    EXPECT_EQ(silent(), "C15");
    // No loss in box 107: the rule does not apply.
    set(107, "");
    EXPECT_EQ(statements(), QStringList());
}

// ---- Balance sheet and income statement (C16-C22) -------------------------

TEST_F(RulesCD, ABlankCountsAsFilledForTheAssetsButNotForTheOtherGroups) {
    set(300, " ");
    // A single space in box 300 still counts as assets; only the empty text brings C16.
    EXPECT_EQ(statements(), QStringList());
    set(300, "");
    EXPECT_EQ(statements(), lines({kC16}));

    set(300, "1,000");
    set(331, " ");
    set(344, " ");
    EXPECT_EQ(statements(), lines({kC17})); // one line for both groups

    set(331, "500");
    set(354, "100");
    set(461, " ");
    set(463, "2,000"); // a computed box does not count as an income statement
    // Box 354 set while 461 is blank fails C18, and the computed 463 does not fill the income
    // statement, so C22 fails too. The silent check names C22 because it comes before C18 in the
    // silent order.
    EXPECT_EQ(statements(), lines({kC18, kC22}));
    EXPECT_EQ(silent(), "C22");
}

// Box 358 at 999 no longer matches the 1,000 of assets.
TEST_F(RulesCD, TotalAssetsEqualLiabilitiesAndEquity) {
    set(358, "999");
    EXPECT_EQ(statements(), lines({kC19}));
}

// The rule reads text, not numbers: "0" and "" pass while "00" fails. Once the option is reset,
// the last "00" no longer matters.
TEST_F(RulesCD, Box348IsEmptyOrZeroForANonSubjectTaxpayer) {
    controls.option(ctl::OptInafectacion).preset(1);
    for (const auto& [text, fails] :
         std::vector<std::pair<const char*, bool>>{{"0", false}, {"", false}, {"00", true}}) {
        set(348, text);
        EXPECT_EQ(statements(), fails ? lines({kC20}) : QStringList()) << text;
    }
    controls.option(ctl::OptInafectacion).preset(0);
    EXPECT_EQ(statements(), QStringList());
}

TEST_F(RulesCD, CounterpartyDetailBelowThreeUitOfThePeriod) {
    // The UIT of 2006 is 3400: 3 UIT are 10,200.
    const auto row = [&](int n, const char* casilla, int tipoDoc, const QVariant& saldo) {
        test::insertFamilyRow(db(), "TMPFMBWCASEF", kRuc, n,
                              {{"casilla", casilla}, {"tipo_doc", tipoDoc}, {"saldo", saldo}});
    };
    // Exactly 10,200 is not below 3 UIT, so only amounts strictly below count. Rows 2 to 5 are
    // left out by their box, their document type, their missing amount or their RUC.
    row(1, "301", 6, "10200");
    row(2, "302", 6, "5");        // box 302 has no such detail
    row(3, "335", 99, "5");       // document type 99 does not take part
    row(4, "337", 6, QVariant()); // no amount
    test::insertFamilyRow(db(), "TMPFMBWCASEF", test::kOtherRuc, 5,
                          {{"casilla", "301"}, {"tipo_doc", 6}, {"saldo", "5"}});
    EXPECT_EQ(statements(), QStringList());

    // 10,199 is below 10,200, and document type 1 does take part. The two qualifying rows still
    // give a single C21 line.
    row(6, "303", 6, "10199");
    row(7, "304", 1, "100");
    EXPECT_EQ(statements(), lines({kC21})); // one line for two rows
    EXPECT_EQ(silent(), "C21");
}

// "abc" is read as 0, which is below 10,200.
TEST_F(RulesCD, AnAmountThatIsNotANumberReadsAsZero) {
    test::insertFamilyRow(db(), "TMPFMBWCASEF", kRuc, 1,
                          {{"casilla", "301"}, {"tipo_doc", 6}, {"saldo", "abc"}});
    EXPECT_EQ(statements(), lines({kC21}));
}

// Without the 404 row, 3 UIT are 0, so an amount of 5 is not below it and the run goes on. Only -1
// is below 0.
TEST_F(RulesCD, APeriodWithoutUitReadsItAsZeroInsteadOfEndingTheRun) {
    db().execute("DELETE FROM PARAM WHERE Numero = '404'");
    test::insertFamilyRow(db(), "TMPFMBWCASEF", kRuc, 1,
                          {{"casilla", "301"}, {"tipo_doc", 6}, {"saldo", "5"}});
    EXPECT_EQ(statements(), QStringList());
    EXPECT_EQ(silent(), QString());
    // Below 3 UIT of 0: only a negative amount.
    test::insertFamilyRow(db(), "TMPFMBWCASEF", kRuc, 2,
                          {{"casilla", "301"}, {"tipo_doc", 6}, {"saldo", "-1"}});
    EXPECT_EQ(statements(), lines({kC21}));
}

// ---- Box 113, the debt and the legal representative (D1, D8-D16) ----------

TEST_F(RulesCD, Box113IsAskedForUnlessLockedOrAnIndustryReturn) {
    set(113, " ");
    // A box of one space counts as empty for D1. The silent check names D1 because all the ids
    // before it pass.
    EXPECT_EQ(tax(), lines({kD1}));
    EXPECT_EQ(silent(), "D1");
    // A locked box 113 is not asked for; the flag is restored before the next case.
    boxes.box(113).locked = true;
    EXPECT_EQ(tax(), QStringList());
    boxes.box(113).locked = false;
    controls.option(ctl::OptMineria).preset(1);
    EXPECT_EQ(tax(), QStringList());
}

// The first call fails twice: TipoPago "X" fails D8 and the box of blanks fails D9. The silent
// check stops at D8, which comes before D9 in its order.
TEST_F(RulesCD, PaymentTypeAndAmountToPayAreBlankInBothChecks) {
    form.payment().TipoPago = QStringLiteral("X");
    set(180, "  ");
    EXPECT_EQ(tax(), lines({kD8, kD9}));
    EXPECT_EQ(silent(), "D8");
    form.payment().TipoPago = QStringLiteral("e"); // case matters
    EXPECT_EQ(tax(), lines({kD8, kD9}));
    // A cheque with both bank and number also passes D43, so the silent check gets past D8 and D43
    // to D9.
    form.payment().TipoPago = QStringLiteral("C");
    form.payment().CodBanco = QStringLiteral("01");
    form.payment().NumCheque = QStringLiteral("123");
    // A box of spaces is no amount: the silent check fails on D9 as the full one does.
    EXPECT_EQ(tax(), lines({kD9}));
    EXPECT_EQ(silent(), "D9");
    // Not subject to the tax: neither the payment type nor box 180 is asked.
    controls.option(ctl::OptInafectacion).preset(1);
    form.payment().TipoPago = QStringLiteral("X");
    EXPECT_EQ(tax(), QStringList());
}

// Every combination leaves the full check empty, since D43 belongs only to the silent check. Each
// combination fails until both the bank and a non-zero cheque number are given.
TEST_F(RulesCD, TheChequeDataAreTheSilentChecksOwnTest) {
    form.payment().TipoPago = QStringLiteral("C");
    for (const auto& [bank, cheque, fails] :
         std::vector<std::tuple<const char*, const char*, bool>>{{"XX", "123", true},
                                                                 {"", "123", true},
                                                                 {"01", "0", true},
                                                                 {"01", "", true},
                                                                 {"01", "123", false}}) {
        form.payment().CodBanco = QString::fromLatin1(bank);
        form.payment().NumCheque = QString::fromLatin1(cheque);
        EXPECT_EQ(tax(), QStringList()) << bank << "/" << cheque;
        EXPECT_EQ(silent(), fails ? "D43" : "") << bank << "/" << cheque;
    }
}

// This return lacks the income-tax boxes, shows the vehicles page and has no partners. None of
// that brings a rule. Only box 181 is asked, and only while it is enabled.
TEST_F(RulesCD, ARectificationOfTheItfOnlyAsksForBox181AndNotTheIncomeTaxRules) {
    controls.option(ctl::OptRectifica).preset(1);
    controls.check(ctl::ChkRenta).preset(0);
    controls.check(ctl::ChkITF).preset(1);
    for (int box : {113, 180, 181, 225, 300, 331, 461}) {
        set(box, "");
    }
    controls.tabs(ctl::SSTab4).visible[4] = true;
    boxes.box(181).enabled = true;
    clearPartners();
    EXPECT_EQ(statements(), QStringList());
    EXPECT_EQ(tax(), lines({kD10}));
    boxes.box(181).enabled = false;
    EXPECT_EQ(tax(), QStringList());
}

// Validar asks for the accountant's zone and number; the save's silent check
// does not.
TEST_F(RulesCD, TheAccountantsZoneAndNumberAreAskedByTheFullCheckOnly) {
    set(208, "10412345671");
    // Box 208 alone brings both D14 and D15 in the full check. The silent check passes because
    // neither id is in its order.
    EXPECT_EQ(tax(), lines({kD14, kD15}));
    EXPECT_EQ(silent(), "");
    set(209, "26");
    set(211, "1234");
    EXPECT_EQ(tax(), QStringList());
    // Only a zone other than "26" makes the accountant's data present.
    set(208, "");
    set(211, "");
    set(209, " 26 ");
    // " 26 " is read as "26", so the accountant's data count as absent and nothing is asked.
    EXPECT_EQ(tax(), QStringList());
    set(209, "15");
    // Zone "15" makes the data present with box 211 empty, so only the number (D15) is missing.
    EXPECT_EQ(tax(), lines({kD15}));
}

TEST_F(RulesCD, RepresentativeAnnualIncomeFavourBalanceAndIncomeStatement) {
    set(226, " ");
    controls.option(ctl::OptIngAnual).preset(1);
    set(138, "(1)");
    set(478, "5");
    // One change brings each line: the blank box 226 (representative), OptIngAnual with no box
    // 215, the "(1)" balance in favour in 138 with no choice in 137, and 478 without 477.
    EXPECT_EQ(tax(),
              lines({"Información Complementaria : Ingrese los datos del Representante Legal",
                     "Información Complementaria : Ingrese total ingresos anuales (casilla 215)",
                     "Determinación de la Deuda : Tiene saldo a favor, indique la opción en la "
                     "casilla 137",
                     "Estados Financieros-Estado de Ganancias y Pérdidas : Si ingresa información "
                     "en las casilla 478 debe ingresar también la casilla 477."}));
    // D16 is the first failing id in the silent order, which runs D8, C18, D16.
    EXPECT_EQ(silent(), "D16");
}

// ---- Disabled staff (D2-D7) ----------------------------------------------

struct StaffCase {
    // name only labels the case in the failure output.
    const char* name;
    const char* b289;
    const char* b290;
    const char* b291;
    const char* stored553; // nullptr: no stored row
    const char* wage;      // the minimum wage of 2006; nullptr: none
    QStringList expected;
};

// Box 291 picks the rate: 25.00% and 30.40% give 50% of the pay in 290 (5,000), while 30.60% gives
// 80% (8,000). The bound is also 24 wages per person. Two persons at a wage of 100 give 4,800,
// below a stored 5,000, so D4 fails. With no wage row the bound drops to 0, so even 1 exceeds it.
TEST_F(RulesCD, DisabledStaffAgainstTheStoredDeduction) {
    const std::vector<StaffCase> cases{
        {"no staff data, no deduction", "", "", "", nullptr, "500", {}},
        {"no staff data, a deduction of 0", "", "", "", "0", "500", lines({kD7})},
        {"staff data without deduction", "2", "10000", "25.00", nullptr, "500", lines({kD2})},
        {"50 % of 10,000 exceeded", "2", "10000", "25.00", "6000", "500", lines({kD4})},
        {"equal to the bound", "2", "10000", "25.00", "5000", "500", {}},
        {"24 wages per person below the rate", "2", "10000", "25.00", "5000", "100", lines({kD4})},
        {"no minimum wage for the period", "2", "10000", "25.00", "1", nullptr, lines({kD4})},
        {"30.60 % takes 80 %", "2", "10000", "30.60", "6000", "500", {}},
        {"80 % exceeded", "2", "10000", "30.60", "8001", "500", lines({kD4})},
        {"30.40 % takes 50 %", "2", "10000", "30.40", "6000", "500", lines({kD4})},
        {"staff data zero with a deduction", "0", "0", "0.00", "1200", "500", lines({kD6})},
        {"staff data zero, deduction 0", "0", "0", "0", "0", "500", {}},
        {"no pay given", "3", "", "20.00", "100", "500", lines({kD3, kD4})},
    };
    for (const StaffCase& k : cases) {
        // Both deletions reset what the previous case stored, so each case sees only its own
        // deduction and wage.
        db().execute("DELETE FROM DET");
        db().execute("DELETE FROM PARAM WHERE Numero = '982'");
        set(289, k.b289);
        set(290, k.b290);
        set(291, k.b291);
        if (k.stored553) {
            storeBox553(k.stored553);
        }
        if (k.wage) {
            param("982", "20060101", k.wage);
        }
        EXPECT_EQ(tax(), k.expected) << k.name;
    }
}

// The same stored 0 without staff data gives D7 on an ordinary return, but nothing on a
// hydrocarbons return.
TEST_F(RulesCD, AStoredDeductionIsAnIndustryReturnsOwnBusiness) {
    storeBox553("0");
    controls.option(ctl::OptHidrocarburos).preset(1);
    EXPECT_EQ(tax(), QStringList());
}

// ---- Complementary topics (D17-D32) ----------------------------------------

TEST_F(RulesCD, ATopicShownMustBeAnsweredAndItsRowsGiven) {
    // The question unanswered gives D17, Yes without rows gives D18, and one row for kRuc
    // satisfies it.
    controls.option(ctl::OptMermas).clear();
    EXPECT_EQ(tax(), lines({kD17}));
    controls.option(ctl::OptMermas).preset(1);
    EXPECT_EQ(tax(), lines({kD18}));
    EXPECT_EQ(silent(), "D18");
    test::insertFamilyRow(db(), "TMPFMBWMERMAS", kRuc, 1);
    EXPECT_EQ(tax(), QStringList());
    // The page hidden: the question is not asked.
    controls.option(ctl::OptMermas).clear();
    // With page 7 of SSTab4 hidden, even the cleared option asks nothing.
    controls.tabs(ctl::SSTab4).visible[7] = false;
    EXPECT_EQ(tax(), QStringList());
}

struct TopicRuleCase {
    // pair is a control name, passed to controls.option and printed on failure.
    QString pair;
    int page; // of SSTab4; -1: only the complementary page is looked at
    const char* table;
    // These are the extra columns of the inserted row. ind_tipo_oper tells the two operation
    // topics apart in their shared table.
    test::Values row;
    const char* unanswered;
    const char* noRows;
};

TEST_F(RulesCD, EveryTopicQuestionAndItsList) {
    const std::vector<TopicRuleCase> cases{
        {ctl::OptDesmedros,
         7,
         "TMPFMBWDESMEDROS",
         {},
         "Información complementaria - Desmedros : Indicar si deducido gastos por desmedros en el "
         "ejercicio gravable 2006.",
         "Información complementaria - Desmedros : Si ha deducido gastos por desmedros en el "
         "ejercicio gravable 2006 debe registrarlos."},
        {ctl::OptRegalias,
         9,
         "TMPFMBWREGALIAS",
         {},
         "Información complementaria - Regalías : Indicar si ha devengado Regalías a "
         "Beneficiarios domiciliados durante el ejercicio 2006",
         "Información complementaria - Regalías : Si ha devengado Regalías a Beneficiarios "
         "domiciliados durante el ejercicio 2006 debe registrarlas."},
        {ctl::OptPerdidaExtraord,
         2,
         "TMPFMBWPEREXTRA",
         {},
         "Información complementaria - Pérdidas Extraordinarias : Indique si ha sufrido pérdidas "
         "extraordinarias por caso fortuito, fuerza mayor o delitos cometidos en su perjuicio "
         "durante el ejercicio 2006.",
         "Información complementaria - Pérdidas Extraordinarias : Si ha sufrido pérdidas "
         "extraordinarias por caso fortuito, fuerza mayor o delitos cometidos en su perjuicio "
         "durante el ejercicio 2006 debe registrarlas."},
        {ctl::OptAlquileres,
         -1,
         "TMPFMBWALQUILER",
         {},
         "Identificación - Datos Generales : Indicar si ha pagado alquiler por algún bien mueble o "
         "inmueble durante el ejercicio 2006.",
         "Información complementaria - Alquileres : Si ha pagado alquiler por algún bien mueble o "
         "inmueble durante el ejercicio debe registrarlos."},
        {ctl::OptOperAdminFin,
         8,
         "TMPFMBWOPERFIN",
         {{"ind_tipo_oper", 2}},
         "Información complementaria - Operaciones Financieras :  Indique si durante el 2006 ha "
         "administrado operaciones financieras que correspondan a terceros.",
         kD28},
        {ctl::OptOperFinAdmin,
         8,
         "TMPFMBWOPERFIN",
         {{"ind_tipo_oper", 1}},
         "Información complementaria - Operaciones Financieras :  Indique si durante el 2006 le "
         "han administrado sus operaciones financieras.",
         "Información complementaria - Operaciones Financieras :  Si durante el 2006 le han "
         "administrado sus operaciones financieras debe registrarlas."},
    };
    // Each case walks four states: unanswered, Yes without rows, Yes with a row, and unanswered on
    // a hidden page. It then restores the pages, answers No and empties the table, so the next
    // case starts from the baseline.
    for (const TopicRuleCase& k : cases) {
        OptionPair& pair = controls.option(k.pair);
        pair.clear();
        EXPECT_EQ(tax(), lines({k.unanswered})) << k.pair;
        pair.preset(1);
        EXPECT_EQ(tax(), lines({k.noRows})) << k.pair;
        test::insertFamilyRow(db(), k.table, kRuc, 1, k.row);
        EXPECT_EQ(tax(), QStringList()) << k.pair;
        pair.clear();
        if (k.page >= 0) {
            controls.tabs(ctl::SSTab4).visible[k.page] = false;
        } else {
            // Rentals are asked from SSTab1 page 5, which matches their message naming
            // Identificación.
            controls.tabs(ctl::SSTab1).visible[5] = false;
        }
        EXPECT_EQ(tax(), QStringList()) << k.pair;
        controls.tabs(ctl::SSTab4).visible[k.page < 0 ? 0 : k.page] = true;
        controls.tabs(ctl::SSTab1).visible[5] = true;
        pair.preset(0);
        db().execute(QStringLiteral("DELETE FROM %1").arg(k.table));
    }
}

// The one row has ind_tipo_oper 1 and satisfies only OptOperFinAdmin. OptOperAdminFin still has no
// row of its own kind and fails D28.
TEST_F(RulesCD, OperationsOfEachKindAreCountedApart) {
    test::insertFamilyRow(db(), "TMPFMBWOPERFIN", kRuc, 1, {{"ind_tipo_oper", 1}});
    controls.option(ctl::OptOperFinAdmin).preset(1);
    controls.option(ctl::OptOperAdminFin).preset(1);
    EXPECT_EQ(tax(), lines({kD28}));
}

TEST_F(RulesCD, PercentageOfDisabledStaffAtMost100) {
    controls.option(ctl::OptMineria).preset(1); // no deduction asked for
    // The limit is inclusive: 150 and 100.50 fail, while 100 passes. Blanks pass like an empty
    // box.
    for (const auto& [text, fails] : std::vector<std::pair<const char*, bool>>{
             {"150", true}, {"100", false}, {"100.50", true}, {"   ", false}}) {
        set(291, text);
        EXPECT_EQ(tax(), fails ? lines({kD31}) : QStringList()) << text;
    }
}

// Partner 1 from SetUp plus rows 2 to 101 make 101 rows. The rows added hold 0, so the capital
// stays at 100% and only the count rule fails.
TEST_F(RulesCD, AtMostAHundredPartnersTheCountAfterTwoBlanks) {
    for (int n = 2; n <= 101; ++n) {
        partner(n, "0");
    }
    EXPECT_EQ(tax(), lines({"Información complementaria - Socios :  Solo deben registrarse los 100 "
                            "principales socios. Estan registrados  101"}));
}

// ---- Vehicles (D33-D37) ------------------------------------------------------

TEST_F(RulesCD, TheVehicleMaximumUsesTheUitOfTheYearBeforeThePeriodInBothChecks) {
    // 3200 times the 2005 UIT (3,300) is 10,560,000. At that amount at most one vehicle is
    // allowed, so two rows fail, while 10,560,001 allows both. 10,400,000 lies above 3200 times
    // 3,200 (10,240,000) and still allows one.
    controls.tabs(ctl::SSTab4).visible[4] = true;
    test::insertFamilyRow(db(), "TMPFMBWVEHIC", kRuc, 1);
    test::insertFamilyRow(db(), "TMPFMBWVEHIC", kRuc, 2);
    set(877, "2");
    const QStringList maximumOne = lines(
        {"Información Complementaria : Debe ingresar como máximo el detalle de  1 vehículos "
         "A2,A3 y A4 asignados a actividades de dirección, representación y administración "});
    // 3200 UIT of 2005 (3300): at most one vehicle.
    set(876, "10,560,000");
    EXPECT_EQ(tax(), maximumOne);
    EXPECT_EQ(silent(), "D34");
    set(876, "10,560,001");
    EXPECT_EQ(tax(), QStringList());
    EXPECT_EQ(silent(), QString());
    // Between 3200 UIT of 2004 and 3200 UIT of 2005: one vehicle in both checks.
    set(876, "10,400,000");
    EXPECT_EQ(tax(), maximumOne);
    EXPECT_EQ(silent(), "D34");
}

// Box 877 at 2 with no rows fails both the count (D36) and the detail (D37). With 877 empty only
// D35 is asked. Emptying 876 as well adds the line asking for last year's income.
TEST_F(RulesCD, VehicleCountAgainstTheRows) {
    controls.tabs(ctl::SSTab4).visible[4] = true;
    set(876, "1,000");
    set(877, "2");
    EXPECT_EQ(tax(), lines({kD36, kD37}));
    set(877, "");
    EXPECT_EQ(tax(), lines({kD35}));
    set(876, "");
    EXPECT_EQ(tax(), lines({"Información Complementaria : Debe ingresar los Ingresos Netos Anuales "
                            "del ejercicio anterior (Identificación de Vehículos).",
                            kD35}));
}

// ---- Partners (D38, D39) ----------------------------------------------------

TEST_F(RulesCD, ACompanyListsItsPartnersWithTheWholeCapital) {
    // With no partners, kRuc gets D38. A RUC beginning with 10 gets no line from the whole group.
    clearPartners();
    EXPECT_EQ(tax(), lines({kD38}));
    RuleContext person{form, QStringLiteral("10412345671"), &db()};
    EXPECT_EQ(fullCheck(taxAndComplementRules(), person), QStringList());

    // In order: 60 + 40 = 100 passes, 60 + 39.5 = 99.5 fails, 33.3 + 33.3 + 33.4 passes, and a
    // null percentage next to 100 adds nothing.
    const std::vector<std::pair<std::vector<const char*>, bool>> cases{
        {{"60", "40"}, false},
        {{"60", "39.5"}, true},
        {{"33.3", "33.3", "33.4"}, false}, // float noise hidden by the text round-trip
        {{"100", nullptr}, false},
    };
    for (const auto& [percentages, fails] : cases) {
        clearPartners();
        int n = 1;
        for (const char* p : percentages) {
            partner(n++, p);
        }
        EXPECT_EQ(tax(), fails ? lines({kD39}) : QStringList()) << percentages.size();
    }
}

// ---- ITF (D40-D42) --------------------------------------------------------------

TEST_F(RulesCD, ItfBoxes155And156) {
    // With ITF answered Yes, box 155 is asked first, then 156. "(1,500)" is compared against 1,000
    // as 1,500: the parentheses do not make it the smaller amount. 1,000 equal to 155 passes.
    controls.option(ctl::OptITF).preset(1);
    EXPECT_EQ(tax(), lines({"ITF: Debe ingresar Monto total de pagos realizados en el ejercicio "
                            "gravable (Cas 155)."}));
    set(155, "1,000");
    EXPECT_EQ(tax(), lines({"ITF: Debe Ingresar Monto de pagos realiz. en el ejercicio gravable - "
                            "utilizando dinero en efectivo o Medios de Pago (Cas 156)."}));
    set(156, "(1,500)");
    EXPECT_EQ(tax(), lines({kD42}));
    set(156, "1,000");
    EXPECT_EQ(tax(), QStringList());
}

// ---- Lookups -----------------------------------------------------------------------

class ValidationLookups : public test::OpeningFixture {
protected:
    // This is the same PARAM row writer as the rules fixture: numero, yyyymmdd date, amount text.
    void param(const char* numero, const char* argumento, const char* funcion) {
        db().execute("INSERT INTO PARAM VALUES (?, ?, ?, '000')", {numero, argumento, funcion});
    }
};

// The latest year not after the one asked is used. 2010 falls back to 2006's 3400, while 2003 and
// 1999 precede every row and give "". The stored "00003500.00" comes back as "3500".
TEST_F(ValidationLookups, UitOfTheLatestYearNotAfterTheOneAsked) {
    const std::vector<std::pair<const char*, const char*>> cases{{"2003", ""},     {"2004", "3200"},
                                                                 {"2005", "3300"}, {"2006", "3400"},
                                                                 {"2010", "3400"}, {"1999", ""}};
    for (const auto& [year, uit] : cases) {
        EXPECT_EQ(ObtenerUIT(db(), year), uit) << year;
    }
    // Two values in one year: the later date wins.
    param("404", "20060701", "00003500.00");
    // The 2006-07-01 row replaces 3400 for 2006 but not for 2005.
    EXPECT_EQ(ObtenerUIT(db(), "2006"), "3500");
    EXPECT_EQ(ObtenerUIT(db(), "2005"), "3300");
}

// The fixture has no 982 row, so "" is returned. "00000500.50" reads as "500.5". 2004 comes before
// the first row and gives "".
TEST_F(ValidationLookups, MinimumWageOfThePeriod) {
    EXPECT_EQ(ObtenerRMV(db(), "2006"), "");
    param("982", "20050101", "00000460.00");
    param("982", "20060101", "00000500.50");
    EXPECT_EQ(ObtenerRMV(db(), "2006"), "500.5");
    EXPECT_EQ(ObtenerRMV(db(), "2005"), "460");
    EXPECT_EQ(ObtenerRMV(db(), "2004"), "");
    // The UIT rows are not the minimum wage's.
    EXPECT_EQ(ObtenerUIT(db(), "2006"), "3400");
}

// The RUC is matched as a value: one holding a quote is found, and so is the same text padded with
// blanks. A text made of quotes matches no row. kRuc has no row here, and the year 2005 and box
// 554 match nothing.
TEST_F(ValidationLookups, StoredBoxesOfTheReturnWithTheirValuesBound) {
    const QString quoted = QStringLiteral("2010'070970");
    test::insertBox(db(), "553", "1200", quoted);
    test::insertBox(db(), "553", "700", test::kOtherRuc);
    EXPECT_TRUE(ExisteCasillaGrabada(db(), "553", quoted, "2006", "0QZN"));
    EXPECT_EQ(ValorCasillaGrabada(db(), "553", quoted, "2006", "0QZN"), "1200");
    EXPECT_TRUE(ExisteCasillaGrabada(db(), "553", " " + quoted + " ", "2006", "0QZN"));
    EXPECT_FALSE(ExisteCasillaGrabada(db(), "553", "' OR ''='", "2006", "0QZN"));
    EXPECT_EQ(ValorCasillaGrabada(db(), "553", "' OR ''='", "2006", "0QZN"), "");
    EXPECT_FALSE(ExisteCasillaGrabada(db(), "553", kRuc, "2006", "0QZN"));
    EXPECT_EQ(ValorCasillaGrabada(db(), "553", kRuc, "2006", "0QZN"), "");
    EXPECT_FALSE(ExisteCasillaGrabada(db(), "553", quoted, "2005", "0QZN"));
    EXPECT_FALSE(ExisteCasillaGrabada(db(), "554", quoted, "2006", "0QZN"));
}

} // namespace

namespace {

// silentSequence joins the silent orders of every group in catalogueGroups. The placements checked
// here follow the expected list of the rules fixture: D1 after C20, C1 after D1, C18 after D8, C21
// after D12.
TEST(SilentSequence, TheWholeCatalogueFollowsTheSilentOrderAcrossItsGroups) {
    QStringList ids;
    for (const Rule* rule : silentSequence(catalogueGroups())) {
        ids << rule->id;
    }
    // The statements' order places D1 among them, the tax order places C18
    // and C21 among its own tests.
    EXPECT_EQ(ids.indexOf("D1"), ids.indexOf("C20") + 1);
    EXPECT_EQ(ids.indexOf("C1"), ids.indexOf("D1") + 1);
    EXPECT_EQ(ids.indexOf("C18"), ids.indexOf("D8") + 1);
    EXPECT_EQ(ids.indexOf("C21"), ids.indexOf("D12") + 1);
    EXPECT_FALSE(ids.contains("A6"));  // its test is made once, at A20
    EXPECT_FALSE(ids.contains("D14")); // the accountant's zone and number: Validar alone
    EXPECT_FALSE(ids.contains("D15"));
    EXPECT_EQ(std::set<QString>(ids.begin(), ids.end()).size(), std::size_t(ids.size()));
    std::size_t rules = 0;
    for (const RuleGroup* group : catalogueGroups()) {
        rules += group->rules.size();
    }
    // The count is the catalogue less three tests, A6, D14 and D15. The set size above already
    // shows that no id appears twice.
    EXPECT_EQ(std::size_t(ids.size()), rules - 3);
}

} // namespace
