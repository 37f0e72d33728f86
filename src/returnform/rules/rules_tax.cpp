// The tax, debt and complementary-information rules D1 to D43: box 113, the
// disabled staff against the stored detail of box 105 (box 553), the payment
// and the amounts to pay, the legal representative and the accountant, the
// complementary topics with their detail lists, the partners, the vehicles
// and the ITF boxes.
#include "return_control_names.h"
#include "rules_readings_cd.h"
#include "validation_lookups.h"
#include "validation_readings.h"
#include "validation_rule.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>

namespace kvr::validation {

namespace {

// Guards.
bool yes(RuleContext& c, QLatin1StringView pair) {
    // Option 1 of a pair. The D rules use it as the "Si" answer for OptMineria, OptHidrocarburos,
    // OptInafectacion, OptIngAnual and OptITF.
    return chosen(c, pair, 1);
}
bool noIndustry(RuleContext& c) {
    // D1, D2 and D7 are skipped when option 1 is chosen on either the mining pair or the
    // hydrocarbons pair.
    return !yes(c, ctl::OptMineria) && !yes(c, ctl::OptHidrocarburos);
}

// Disabled staff: boxes 289 (persons), 290 (their pay), 291 (percentage).
bool staffGiven(RuleContext& c) {
    // Any one of the three boxes holding text counts as given, even a "0".
    return !boxEmpty(c, 289) || !boxEmpty(c, 290) || !boxEmpty(c, 291);
}
bool staffZero(RuleContext& c) {
    // Compares texts, so only "0.00" or "0" in 291 and exactly "0" in 290 and 289 count as zero.
    // For example, "0.0" in 291 makes staffZero false, and staffData then treats the line as real
    // data.
    const QString percentage = boxText(c, 291);
    return (percentage == QStringLiteral("0.00") || percentage == QStringLiteral("0")) &&
           boxText(c, 290) == QStringLiteral("0") && boxText(c, 289) == QStringLiteral("0");
}
bool staffData(RuleContext& c) {
    // The all-zero case is left to D6, which instead asks that the stored 553 be blank or 0.
    return staffGiven(c) && !staffZero(c);
}

// The disabled-staff line of the deduction detail of box 105, as stored.
bool stored553(RuleContext& c) {
    // Looks up box 553 stored for this taxpayer, period and form number in the database from
    // cd::database. The check does not read any field of the form.
    const FrmQZNModel::Services& s = c.form.services();
    return ExisteCasillaGrabada(cd::database(c), QStringLiteral("553"), c.ruc, s.periodo,
                                s.formulario);
}
QString value553(RuleContext& c) {
    const FrmQZNModel::Services& s = c.form.services();
    return ValorCasillaGrabada(cd::database(c), QStringLiteral("553"), c.ruc, s.periodo,
                               s.formulario);
}
// D3 and D6 fail on a stored 553 whose text is anything but "0". An empty stored text therefore
// counts here as not zero.
bool stored553NotZero(RuleContext& c) {
    return stored553(c) && value553(c) != QStringLiteral("0");
}

// D4, D5: the stored deduction may not exceed the rate (50 % up to 30 % of
// disabled staff, 80 % above) of their pay, nor 24 minimum wages per person.
// The stored value reads as 0 when it is not a number, as does a period
// without a minimum wage.
bool exceedsStaffLimit(RuleContext& c, double rate) {
    // The pay cap is checked first. Example: 290 = 10000 and rate 0.5 give a cap of 5000, so a
    // stored 6000 returns true without reading the wage.
    const double deduction = cd::numberOrZero(value553(c));
    if (deduction > rate * N15(c, 290)) {
        return true;
    }
    // With 289 = 2 and a wage of 500, the cap is 24 × 500 × 2 = 24000. A wage that reads as 0
    // makes this cap 0, so any positive deduction fails.
    const double wage = vb::Val(ObtenerRMV(cd::database(c), c.form.services().periodo));
    return deduction > 24.0 * wage * N15(c, 289);
}
// D4 and D5 share this text. Only their percentage guard (291 at most 30, or above 30) and the
// rate differ.
const QString kStaffLimitMessage = QStringLiteral(
    "Información Complementaria - Información de personal discapacitado empleado : El monto "
    "adicional deducible por personal con discapacidad empleado excede el límite permitido por el "
    "D.S. N°122-2004-EF.");

// D14, D15: the accountant's data are there.
bool accountantGiven(RuleContext& c) {
    // Example: 208, 211 and 212 blank and box 209 holding " 26 " give false, because the trimmed
    // "26" in 209 alone does not count as data.
    return (!boxBlank(c, 211) && !boxBlank(c, 212)) || !boxBlank(c, 208) ||
           (!boxBlank(c, 209) && vb::Trim(boxText(c, 209)) != QStringLiteral("26"));
}

// The complementary-information page and, inside it, one topic's page.
bool complementShown(RuleContext& c) {
    // D25 and D26 need only page 5 of SSTab1 to be visible. The other topics also need their own
    // SSTab4 page.
    return tabVisible(c, ctl::SSTab1, 5);
}
bool topicShown(RuleContext& c, int page) {
    return complementShown(c) && tabVisible(c, ctl::SSTab4, page);
}

// The vehicles page under the income-tax scope.
bool vehiclesAsked(RuleContext& c) {
    // Guards D33 to D37. The vehicles page is page 4 of SSTab4.
    return incomeTaxScope(c) && topicShown(c, 4);
}
int vehicleRows(RuleContext& c) {
    // Counts TMPFMBWVEHIC rows that carry the return's key. D34, D36 and D37 compare this count
    // with boxes 876 and 877.
    return cd::workingRows(c, QStringLiteral("TMPFMBWVEHIC"));
}
double vehiclesDeclared(RuleContext& c) {
    // A blank box reads as 0 under vb::Val, so D37 then passes even with no rows. D35 reports the
    // blank instead.
    return vb::Val(vb::Trim(boxText(c, 877)));
}
// D34: how many vehicles the previous year's net income (box 876) allows,
// measured in UIT of that year. Both checks use the same year: the year
// before the return's period, the year whose income box 876 holds.
std::uint8_t vehicleMaximum(RuleContext& c) {
    const double income =
        vb::Val(vb::Format(vb::Trim(boxText(c, 876)), QStringLiteral("###############")));
    // Period "2006" gives "2005". A period that is not a number gives toInt() = 0 and the year
    // "-1".
    const QString previousYear = QString::number(c.form.services().periodo.toInt() - 1);
    const double uit = vb::Val(ObtenerUIT(cd::database(c), previousYear));
    // Example with a UIT of 3000: the first limit is 9,600,000 and the second 48,300,000, so an
    // income of 10,000,000 allows 2 vehicles. A UIT that reads as 0 gives 1 for an income of 0 or
    // less and 5 for any positive one.
    if (income <= 3200 * uit) {
        return 1;
    }
    if (income <= 16100 * uit) {
        return 2;
    }
    if (income <= 24200 * uit) {
        return 3;
    }
    if (income <= 32300 * uit) {
        return 4;
    }
    return 5;
}

// Counts TMPFMBWSOCIOS rows with the return's key. Used by D32 (more than 100) and D38 (none).
int partnerRows(RuleContext& c) {
    return cd::workingRows(c, QStringLiteral("TMPFMBWSOCIOS"));
}
// D39: the partners' percentages add up to exactly 100 (no partner rows: no sum).
bool partnersNotHundred(RuleContext& c) {
    const FrmQZNModel::Services& s = c.form.services();
    // SQL SUM over no matching rows yields NULL, which is how the no-rows case below is detected.
    const QVariant total = cd::database(c).scalar(
        QStringLiteral("SELECT sum(val(ifnull(porcentaje, ''))) AS total FROM TMPFMBWSOCIOS "
                       "WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?"),
        {c.ruc, s.periodo, s.formulario});
    // Without partner rows the sum is NULL and D39 does not fail. D38 reports the empty list, for
    // taxpayer numbers starting with "20".
    if (total.isNull()) {
        return false;
    }
    // Through its text, as 15 significant digits: float noise such as
    // 99.99999999999999 reads back as 100.
    return vb::Val(vb::CStr(total.toDouble())) != 100;
}

// Guards D40 to D42. All three are skipped unless option 1 of OptITF is chosen.
bool itfYes(RuleContext& c) {
    return yes(c, ctl::OptITF);
}
double wholeAmount(RuleContext& c, int box) {
    return N12(c, box);
}

// D1-D16: box 113, the disabled staff against the stored detail of box 105,
// the payment and the amounts to pay, the legal representative, the
// accountant and box 477.
std::vector<Rule> taxAndDebtRules() {
    // Built in id order. The order in which the group runs them comes from ruleIds in
    // taxAndComplementRules.
    return {
        {.id = QStringLiteral("D1"),
         .appliesWhen = [](RuleContext& c) { return incomeTaxScope(c) && noIndustry(c); },
         .failsWhen =
             [](RuleContext& c) {
                 // std::as_const makes the form const, so the const overload of boxes() is called.
                 // A box marked locked never fails D1, even when blank.
                 return boxBlank(c, 113) && !std::as_const(c.form).boxes().box(113).locked;
             },
         .message =
             text(QStringLiteral("Impuesto a la Renta : Debe ingresar valor en la casilla 113"))},
        {.id = QStringLiteral("D2"),
         .appliesWhen = [](RuleContext& c) { return staffData(c) && noIndustry(c); },
         .failsWhen = [](RuleContext& c) { return !stored553(c); },
         .message = text(
             QStringLiteral("Información Complementaria - Información de personal discapacitado "
                            "empleado : Si registró información sobre personal discapacitado debe "
                            "registrarla también en el detalle de la casilla 105 (Impuesto a la "
                            "Renta - Deducciones para determinar la Renta Imponible)."))},
        {.id = QStringLiteral("D3"),
         .appliesWhen = staffData,
         .failsWhen =
             [](RuleContext& c) {
                 // Positive values are demanded only while a 553 other than "0" is stored. For
                 // example, 289 = 2 and 290 = 0 with a stored "1500" fail.
                 const bool allPositive = N15(c, 289) > 0 && N15(c, 290) > 0 && N15(c, 291) > 0;
                 return !allPositive && stored553NotZero(c);
             },
         .message = text(
             QStringLiteral("Información Complementaria - Información de personal discapacitado "
                            "empleado : Los valores de las casillas 289, 290 y 291 deben ser "
                            "mayores a 0."))},
        {.id = QStringLiteral("D4"),
         .appliesWhen =
             [](RuleContext& c) { return staffData(c) && N15(c, 291) <= 30 && stored553(c); },
         .failsWhen = [](RuleContext& c) { return exceedsStaffLimit(c, 0.5); },
         .message = text(kStaffLimitMessage)},
        {.id = QStringLiteral("D5"),
         .appliesWhen =
             [](RuleContext& c) { return staffData(c) && N15(c, 291) > 30 && stored553(c); },
         .failsWhen = [](RuleContext& c) { return exceedsStaffLimit(c, 0.8); },
         .message = text(kStaffLimitMessage)},
        {.id = QStringLiteral("D6"),
         .appliesWhen = [](RuleContext& c) { return staffGiven(c) && staffZero(c); },
         .failsWhen = stored553NotZero,
         .message = text(
             QStringLiteral("Información Complementaria - El detalle de la casilla 105 (Impuesto a "
                            "la Renta - Deducciones para determinar la Renta Imponible) debe ser "
                            "blanco o 0."))},
        {.id = QStringLiteral("D7"),
         .appliesWhen = [](RuleContext& c) { return !staffGiven(c) && noIndustry(c); },
         .failsWhen = stored553,
         .message = text(
             QStringLiteral("Información Complementaria - Información de personal discapacitado "
                            "empleado: Si registró información sobre personal discapacitado en el "
                            "detalle de la casilla 105 (Impuesto a la Renta - Deducciones para "
                            "determinar la Renta Imponible), debe registrar información en las "
                            "casillas 289, 290 y 291."))},
        {.id = QStringLiteral("D8"),
         .appliesWhen = [](RuleContext& c) { return !yes(c, ctl::OptInafectacion); },
         .failsWhen =
             [](RuleContext& c) {
                 // An empty payment type also fails, since only "C" and "E" pass.
                 const QString tipo = std::as_const(c.form).payment().TipoPago;
                 return tipo != QStringLiteral("C") && tipo != QStringLiteral("E");
             },
         .message = text(QStringLiteral("Determinación de la Deuda : Indique la forma de pago."))},
        // Blank in both checks: a box of spaces is no amount to pay.
        {.id = QStringLiteral("D9"),
         .appliesWhen =
             [](RuleContext& c) { return incomeTaxScope(c) && !yes(c, ctl::OptInafectacion); },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 180); },
         .message = text(QStringLiteral(
             "Determinación de la Deuda : Ingrese el importe a pagar (casilla 180)"))},
        {.id = QStringLiteral("D10"),
         .appliesWhen =
             [](RuleContext& c) {
                 // Box 181 must also be enabled. When it is disabled, a blank 181 is not reported.
                 return itfScope(c) && std::as_const(c.form).boxes().box(181).enabled;
             },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 181); },
         .message = text(QStringLiteral(
             "Determinación de la Deuda : Ingrese el importe a pagar (casilla 181)"))},
        {.id = QStringLiteral("D11"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 225) || boxBlank(c, 226); },
         .message = text(QStringLiteral(
             "Información Complementaria : Ingrese los datos del Representante Legal"))},
        {.id = QStringLiteral("D12"),
         .appliesWhen =
             [](RuleContext& c) { return incomeTaxScope(c) && yes(c, ctl::OptIngAnual); },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 215); },
         .message = text(QStringLiteral(
             "Información Complementaria : Ingrese total ingresos anuales (casilla 215)"))},
        {.id = QStringLiteral("D13"),
         .appliesWhen =
             [](RuleContext& c) { return incomeTaxScope(c) && std::abs(wholeAmount(c, 138)) > 0; },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 137); },
         .message = text(
             QStringLiteral("Determinación de la Deuda : Tiene saldo a favor, indique la opción en "
                            "la casilla 137"))},
        {.id = QStringLiteral("D14"),
         .appliesWhen = [](RuleContext& c) { return incomeTaxScope(c) && accountantGiven(c); },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 209); },
         .message = text(
             QStringLiteral("Información Complementaria : Debe ingresar el código de la zona de "
                            "colegiatura del contador")),
         .silent = Silent::Absent},
        {.id = QStringLiteral("D15"),
         .appliesWhen = [](RuleContext& c) { return incomeTaxScope(c) && accountantGiven(c); },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 211) && boxBlank(c, 212); },
         .message = text(
             QStringLiteral("Información Complementaria : Debe Ingresar el Nro. C.P.C. o el Nro. "
                            "C.M.A. del contador")),
         .silent = Silent::Absent},
        {.id = QStringLiteral("D16"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = [](RuleContext& c) { return !boxEmpty(c, 478) && boxEmpty(c, 477); },
         .message = text(QStringLiteral(
             "Estados Financieros-Estado de Ganancias y Pérdidas : Si ingresa "
             "información en las casilla 478 debe ingresar también la casilla 477."))},
    };
}

// A complementary topic answered "Si" or "No": its two rules (the question
// is answered; "Si" has its detail registered), the page of the
// complementary information that asks it, its option pair, what counts its
// registered detail and the two lines.
struct Topic {
    // The two ids point to string literals and are turned into QString with fromLatin1 when the
    // rules are made.
    const char* answeredId;
    const char* registeredId;
    // Either an SSTab4 page number or kComplementPage. The loop in topicRules picks the visibility
    // test from it.
    int page;
    QLatin1StringView pair;
    // Counts the registered detail. The registered rule fails when this count is 0.
    std::function<int(RuleContext&)> registered;
    QString unansweredLine;
    QString unregisteredLine;
};

// A topic asked on the complementary page itself, not on one of its pages.
constexpr int kComplementPage = -1;

// Captures the literal's pointer, which lives for the whole program, so the returned counter stays
// valid.
std::function<int(RuleContext&)> rowsIn(const char* table) {
    return [table](RuleContext& c) { return cd::workingRows(c, QString::fromLatin1(table)); };
}
// kind is captured by value. D27 and D28 use kind 2, and D29 and D30 use kind 1.
std::function<int(RuleContext&)> operationsOfKind(int kind) {
    return [kind](RuleContext& c) { return cd::financialOperations(c, kind); };
}

// D17-D30: the topics in the order their rules are made.
std::vector<Rule> topicRules() {
    // Seven topics make the fourteen rules D17 to D30, two per topic.
    const Topic topics[] = {
        {"D17", "D18", 7, ctl::OptMermas, rowsIn("TMPFMBWMERMAS"),
         QStringLiteral("Información complementaria - Mermas : Indicar si a deducido gastos por "
                        "mermas en el ejercicio gravable 2006."),
         QStringLiteral("Información complementaria - Mermas : Si a deducido gastos por mermas "
                        "en el ejercicio gravable 2006 debe registrarlos.")},
        {"D19", "D20", 7, ctl::OptDesmedros, rowsIn("TMPFMBWDESMEDROS"),
         QStringLiteral("Información complementaria - Desmedros : Indicar si deducido gastos por "
                        "desmedros en el ejercicio gravable 2006."),
         QStringLiteral("Información complementaria - Desmedros : Si ha deducido gastos por "
                        "desmedros en el ejercicio gravable 2006 debe registrarlos.")},
        {"D21", "D22", 9, ctl::OptRegalias, rowsIn("TMPFMBWREGALIAS"),
         QStringLiteral("Información complementaria - Regalías : Indicar si ha devengado "
                        "Regalías a Beneficiarios domiciliados durante el ejercicio 2006"),
         QStringLiteral("Información complementaria - Regalías : Si ha devengado Regalías a "
                        "Beneficiarios domiciliados durante el ejercicio 2006 debe registrarlas.")},
        {"D23", "D24", 2, ctl::OptPerdidaExtraord, rowsIn("TMPFMBWPEREXTRA"),
         QStringLiteral("Información complementaria - Pérdidas Extraordinarias : Indique si ha "
                        "sufrido pérdidas extraordinarias por caso fortuito, fuerza mayor o "
                        "delitos cometidos en su perjuicio durante el ejercicio 2006."),
         QStringLiteral("Información complementaria - Pérdidas Extraordinarias : Si ha sufrido "
                        "pérdidas extraordinarias por caso fortuito, fuerza mayor o delitos "
                        "cometidos en su perjuicio durante el ejercicio 2006 debe registrarlas.")},
        {"D25", "D26", kComplementPage, ctl::OptAlquileres, rowsIn("TMPFMBWALQUILER"),
         QStringLiteral("Identificación - Datos Generales : Indicar si ha pagado alquiler por "
                        "algún bien mueble o inmueble durante el ejercicio 2006."),
         QStringLiteral("Información complementaria - Alquileres : Si ha pagado alquiler por "
                        "algún bien mueble o inmueble durante el ejercicio debe registrarlos.")},
        {"D27", "D28", 8, ctl::OptOperAdminFin, operationsOfKind(2),
         QStringLiteral("Información complementaria - Operaciones Financieras :  Indique si "
                        "durante el 2006 ha administrado operaciones financieras que "
                        "correspondan a terceros."),
         QStringLiteral("Información complementaria - Operaciones Financieras :  Si durante el "
                        "2006 ha administrado operaciones financieras que correspondan a "
                        "terceros debe registrarlas.")},
        {"D29", "D30", 8, ctl::OptOperFinAdmin, operationsOfKind(1),
         QStringLiteral("Información complementaria - Operaciones Financieras :  Indique si "
                        "durante el 2006 le han administrado sus operaciones financieras."),
         QStringLiteral("Información complementaria - Operaciones Financieras :  Si durante el "
                        "2006 le han administrado sus operaciones financieras debe "
                        "registrarlas.")},
    };
    // For each topic the answered rule is pushed before the registered one, so the ids come out
    // D17, D18, D19 and so on.
    std::vector<Rule> rules;
    for (const Topic& topic : topics) {
        const int page = topic.page;
        // page is captured by value, so each topic's guard keeps its own page after the loop moves
        // on.
        const Test asked = [page](RuleContext& c) {
            return page == kComplementPage ? complementShown(c) : topicShown(c, page);
        };
        // Copied into a QString so the lambdas below own their text instead of pointing into the
        // topics array.
        const QString pair = topic.pair;
        rules.push_back({.id = QString::fromLatin1(topic.answeredId),
                         .appliesWhen = asked,
                         .failsWhen = [pair](RuleContext& c) { return unanswered(c, pair); },
                         .message = text(topic.unansweredLine)});
        // The registered rule also needs option 1 on the pair. An answer of option 0 or no answer
        // never asks for detail.
        rules.push_back(
            {.id = QString::fromLatin1(topic.registeredId),
             .appliesWhen = [asked,
                             pair](RuleContext& c) { return asked(c) && chosen(c, pair, 1); },
             .failsWhen = [count = topic.registered](RuleContext& c) { return count(c) == 0; },
             .message = text(topic.unregisteredLine)});
    }
    return rules;
}

// D31-D43: the disabled staff's percentage, the partners, the vehicles, the
// ITF boxes and the cheque.
std::vector<Rule> partnersVehiclesAndItfRules() {
    // D31, D32 and D43 set no appliesWhen. Every other rule here has a guard.
    return {
        {.id = QStringLiteral("D31"),
         .failsWhen =
             [](RuleContext& c) { return !boxBlank(c, 291) && vb::Val(boxText(c, 291)) > 100; },
         .message = text(
             QStringLiteral("Información complementaria - Información General : El porcentaje del "
                            "personal con discapacidad no debe ser mayor a 100%. "))},
        {.id = QStringLiteral("D32"),
         .failsWhen = [](RuleContext& c) { return partnerRows(c) > 100; },
         .message =
             [](RuleContext& c) {
                 // The message recounts the rows, so it shows the number stored when the message
                 // is built.
                 return QStringLiteral(
                            "Información complementaria - Socios :  Solo deben registrarse los "
                            "100 principales socios. Estan registrados ") +
                        vb::Str(partnerRows(c));
             }},
        {.id = QStringLiteral("D33"),
         .appliesWhen = vehiclesAsked,
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 876); },
         .message = text(
             QStringLiteral("Información Complementaria : Debe ingresar los Ingresos Netos Anuales "
                            "del ejercicio anterior (Identificación de Vehículos)."))},
        {.id = QStringLiteral("D34"),
         .appliesWhen = vehiclesAsked,
         .failsWhen =
             [](RuleContext& c) { return !boxBlank(c, 876) && vehicleRows(c) > vehicleMaximum(c); },
         .message =
             [](RuleContext& c) {
                 // vehicleMaximum is computed again here, reading box 876 and the UIT once more.
                 return QStringLiteral("Información Complementaria : Debe ingresar como máximo el "
                                       "detalle de ") +
                        vb::Str(vehicleMaximum(c)) +
                        QStringLiteral(
                            " vehículos A2,A3 y A4 asignados a actividades de dirección, "
                            "representación y administración ");
             }},
        {.id = QStringLiteral("D35"),
         .appliesWhen = vehiclesAsked,
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 877); },
         .message =
             text(QStringLiteral("Información Complementaria : Debe ingresar el total de vehículos "
                                 "asignados a actividades de dirección, representación y "
                                 "administración."))},
        {.id = QStringLiteral("D36"),
         .appliesWhen = [](RuleContext& c) { return vehiclesAsked(c) && !boxBlank(c, 877); },
         .failsWhen = [](RuleContext& c) { return vehiclesDeclared(c) != vehicleRows(c); },
         .message = text(
             QStringLiteral("Información Complementaria : El total de vehículos asignados a "
                            "actividades de dirección, representación y administración debe ser "
                            "igual al total de registros ingresados."))},
        {.id = QStringLiteral("D37"),
         .appliesWhen = vehiclesAsked,
         .failsWhen = [](RuleContext& c) { return vehiclesDeclared(c) > 0 && vehicleRows(c) == 0; },
         .message = text(
             QStringLiteral("Información Complementaria : Debe ingresar detalle de vehículos."))},
        {.id = QStringLiteral("D38"),
         .appliesWhen =
             [](RuleContext& c) {
                 // The test is on the text of the taxpayer number: only numbers beginning with
                 // "20" must list partners.
                 return incomeTaxScope(c) && c.ruc.startsWith(QStringLiteral("20"));
             },
         .failsWhen = [](RuleContext& c) { return partnerRows(c) == 0; },
         .message =
             text(QStringLiteral("Información Complementaria : Debe consignar información de los "
                                 "principales socios, asociados, participacionistas y otros."))},
        {.id = QStringLiteral("D39"),
         .appliesWhen = incomeTaxScope,
         .failsWhen = partnersNotHundred,
         .message = text(
             QStringLiteral("Información Complementaria : El Porcentaje de participación sobre el "
                            "capital debe ser 100% en información de los principales socios, "
                            "asociados, participacionistas y otros."))},
        {.id = QStringLiteral("D40"),
         .appliesWhen = itfYes,
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 155); },
         .message = text(
             QStringLiteral("ITF: Debe ingresar Monto total de pagos realizados en el ejercicio "
                            "gravable (Cas 155)."))},
        {.id = QStringLiteral("D41"),
         .appliesWhen = [](RuleContext& c) { return itfYes(c) && !boxBlank(c, 155); },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 156); },
         .message = text(
             QStringLiteral("ITF: Debe Ingresar Monto de pagos realiz. en el ejercicio gravable - "
                            "utilizando dinero en efectivo o Medios de Pago (Cas 156)."))},
        {.id = QStringLiteral("D42"),
         .appliesWhen =
             [](RuleContext& c) { return itfYes(c) && !boxBlank(c, 155) && !boxBlank(c, 156); },
         .failsWhen =
             [](RuleContext& c) {
                 // Compares magnitudes of the whole amounts. For example, 156 = -800 and 155 = 500
                 // fail.
                 return std::abs(wholeAmount(c, 156)) > std::abs(wholeAmount(c, 155));
             },
         .message = text(
             QStringLiteral("ITF: El monto ingresado en la casilla 156 no puede ser mayor que la "
                            "casilla 155."))},
        // The save's answer also asks for the bank and the number of a cheque
        // (the Validate command checks them with its own messages).
        {.id = QStringLiteral("D43"),
         .failsWhen =
             [](RuleContext& c) {
                 // Applies only to payment type "C". It fails when the bank is "XX" or empty, or
                 // the cheque number is "0" or empty.
                 const PaymentState& p = std::as_const(c.form).payment();
                 return p.TipoPago == QStringLiteral("C") &&
                        (p.CodBanco == QStringLiteral("XX") || p.CodBanco.isEmpty() ||
                         p.NumCheque == QStringLiteral("0") || p.NumCheque.isEmpty());
             },
         .message = text(QString()),
         .silent = Silent::Only},
    };
}

// D1-D43 in the order the full check makes them.
std::vector<Rule> taxRuleList() {
    // Concatenates the three lists in the order D1 to D16, D17 to D30, then D31 to D43.
    std::vector<Rule> all;
    // Each part is a function of the same type, so the initializer list deduces a single
    // function-pointer element type.
    for (const auto part : {taxAndDebtRules, topicRules, partnersVehiclesAndItfRules}) {
        std::vector<Rule> some = part();
        // Moves the rules, so their std::function members are moved into the combined list rather
        // than copied.
        std::move(some.begin(), some.end(), std::back_inserter(all));
    }
    return all;
}

} // namespace

// The order names 42 ids: 40 of the 43 D rules plus C18 and C21.
const RuleGroup& taxAndComplementRules() {
    // The silent check's order from the payment type on (D1 stands among the
    // statement rules, ahead of the trial balance); C18 and C21 of the
    // statement group are made here. The accountant's zone and registration
    // number (D14, D15) are asked by Validar alone: a save does not store a
    // return as inconsistent for want of them.
    static const RuleGroup group{
        taxRuleList(),
        ruleIds({"D8",  "C18", "D16", "D13", "D9",  "D31", "D10", "D43", "D11", "D12", "C21",
                 "D38", "D39", "D40", "D41", "D42", "D2",  "D3",  "D4",  "D5",  "D6",  "D7",
                 "D17", "D18", "D19", "D20", "D21", "D22", "D23", "D24", "D25", "D26", "D27",
                 "D28", "D29", "D30", "D32", "D33", "D34", "D35", "D36", "D37"})};
    // A reference to the static group, built once on the first call.
    return group;
}

} // namespace kvr::validation
