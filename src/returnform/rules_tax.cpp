// The tax, debt and complementary-information rules D1 to D43: box 113, the
// disabled staff against the stored detail of box 105 (box 553), the payment
// and the amounts to pay, the legal representative and the accountant, the
// complementary topics with their detail lists, the partners, the vehicles
// and the ITF boxes.
#include "rules_readings_cd.h"
#include "validation_lookups.h"
#include "validation_readings.h"
#include "validation_rule.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace kvr::validation {

using namespace cd;

namespace {

// Guards.
bool scope(RuleContext& c) {
    // The guard shared by most income-tax rules; it stays false while OptRectifica is unanswered,
    // so those rules stay quiet until that question is answered.
    return incomeTaxScope(c);
}
bool yes(RuleContext& c, const char* pair) {
    // Option index 1 of a pair counts as the yes answer; an unanswered pair never reads as yes.
    return chosen(c, QString::fromLatin1(pair), 1);
}
bool noIndustry(RuleContext& c) {
    // An unanswered mining or hydrocarbons question counts as no, so rules guarded by this still
    // apply before those questions are answered.
    return !yes(c, "OptMineria") && !yes(c, "OptHidrocarburos");
}
QString boxText(RuleContext& c, int box) {
    // The raw box text, untrimmed, for the exact text comparisons below.
    return c.form.boxes().text(box);
}

// Disabled staff: boxes 289 (persons), 290 (their pay), 291 (percentage).
bool staffGiven(RuleContext& c) {
    // One non-empty box among the three is enough for the staff data to count as given.
    return !boxEmpty(c, 289) || !boxEmpty(c, 290) || !boxEmpty(c, 291);
}
bool staffZero(RuleContext& c) {
    // The comparisons are exact on text: box 291 holding "0.00" or "0" with 290 and 289 holding
    // "0" is the all-zero case, while "0.0" or " 0" do not match, so such boxes count as staff
    // data.
    const QString percentage = boxText(c, 291);
    return (percentage == QStringLiteral("0.00") || percentage == QStringLiteral("0")) &&
           boxText(c, 290) == QStringLiteral("0") && boxText(c, 289) == QStringLiteral("0");
}
bool staffData(RuleContext& c) {
    // Data that are given and are not the all-zero case; D2 to D5 use this, and D6 takes the
    // all-zero case instead.
    return staffGiven(c) && !staffZero(c);
}

// The disabled-staff line of the deduction detail of box 105, as stored.
bool stored553(RuleContext& c) {
    const FrmQZNModel::Services& s = c.form.services();
    return ExisteCasillaGrabada(database(c), QStringLiteral("553"), c.ruc, s.periodo, s.formulario);
}
QString value553(RuleContext& c) {
    const FrmQZNModel::Services& s = c.form.services();
    return ValorCasillaGrabada(database(c), QStringLiteral("553"), c.ruc, s.periodo, s.formulario);
}
bool stored553NotZero(RuleContext& c) {
    // Only a stored text of exactly "0" counts as no deduction; any other stored text, an empty
    // one included, counts as nonzero.
    return stored553(c) && value553(c) != QStringLiteral("0");
}

// D4, D5: the stored deduction may not exceed the rate (50 % up to 30 % of
// disabled staff, 80 % above) of their pay, nor 24 minimum wages per person.
// The stored value reads as 0 when it is not a number, as does a period
// without a minimum wage.
bool exceedsStaffLimit(RuleContext& c, double rate) {
    // D4 passes a rate of 0.5 when box 291 reads 30 or less and D5 passes 0.8 above it; the stored
    // text is read through numberOrZero, so a non-number stored value compares as 0.
    const double deduction = numberOrZero(value553(c));
    // Example: pay of 10000 in box 290 at rate 0.5 caps the deduction at 5000, so a stored 5200
    // fails here without the minimum wage ever being read.
    if (deduction > rate * N15(c, 290)) {
        return true;
    }
    // Reached only when the pay cap holds; e.g. 2 persons in box 289 and a wage of 500 cap the
    // deduction at 24 × 500 × 2 = 24000.
    const double wage = vb::Val(ObtenerRMV(database(c), c.form.services().periodo));
    return deduction > 24.0 * wage * N15(c, 289);
}
const QString kStaffLimitMessage = QStringLiteral(
    "Información Complementaria - Información de personal discapacitado empleado : El monto "
    "adicional deducible por personal con discapacidad empleado excede el límite permitido por el "
    "D.S. N°122-2004-EF.");

// D14, D15: the accountant's data are there.
bool accountantGiven(RuleContext& c) {
    // The accountant counts as given when both 211 and 212 are filled, when 208 is filled, or when
    // 209 holds a code other than "26" after trimming; a 209 of "26" with nothing else does not
    // trigger D14 and D15.
    return (!boxBlank(c, 211) && !boxBlank(c, 212)) || !boxBlank(c, 208) ||
           (!boxBlank(c, 209) && vb::Trim(boxText(c, 209)) != QStringLiteral("26"));
}

// The complementary-information page and, inside it, one topic's page.
bool complementShown(RuleContext& c) {
    // Tab index 5 of SSTab1 is the complementary page; a topic needs both that tab and its own
    // SSTab4 tab visible, so a hidden parent page hides every topic.
    return tabVisible(c, QStringLiteral("SSTab1"), 5);
}
bool topicShown(RuleContext& c, int page) {
    return complementShown(c) && tabVisible(c, QStringLiteral("SSTab4"), page);
}

// The vehicles page under the income-tax scope.
bool vehiclesAsked(RuleContext& c) {
    // The shared guard of D33 to D37; vehicle rules therefore also need the income-tax scope.
    return scope(c) && topicShown(c, 4);
}
int vehicleRows(RuleContext& c) {
    // Counts TMPFMBWVEHIC rows under the return's key; D34, D36 and D37 each run this query anew.
    return workingRows(c, QStringLiteral("TMPFMBWVEHIC"));
}
double vehiclesDeclared(RuleContext& c) {
    // Val reads the leading number of the trimmed text, so box 877 holding "3" compares as 3
    // against the row count in D36 and D37.
    return vb::Val(vb::Trim(boxText(c, 877)));
}
// D34: how many vehicles the previous year's net income (box 876) allows,
// measured in UIT of that year. Both checks use the same year: the year
// before the return's period, the year whose income box 876 holds.
std::uint8_t vehicleMaximum(RuleContext& c) {
    // Box 876 goes through the same 15-digit mask as N15, but from its trimmed text.
    const double income =
        vb::Val(vb::Format(vb::Trim(boxText(c, 876)), QStringLiteral("###############")));
    // The period is taken as a number and one is subtracted; a period that is no number converts
    // to 0, giving "-1".
    const QString previousYear = QString::number(c.form.services().periodo.toInt() - 1);
    const double uit = vb::Val(ObtenerUIT(database(c), previousYear));
    // Bounds are tried from the lowest up and the first one the income fits decides; e.g. an
    // income of 20000 UIT fails the 3200 and 16100 checks and gets 3 at 24200.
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
    // Any income above the highest bound allows 5 vehicles.
    return 5;
}

int partnerRows(RuleContext& c) {
    // D32 reads this twice, once in its test and once in its message; D38 reads it in its test.
    return workingRows(c, QStringLiteral("TMPFMBWSOCIOS"));
}
// D39: the partners' percentages add up to exactly 100 (no partner rows: no sum).
bool partnersNotHundred(RuleContext& c) {
    const FrmQZNModel::Services& s = c.form.services();
    // val and ifnull run inside the query, so a percentage text that is no number adds 0 to the
    // sum; with no partner rows at all the sum comes back null.
    const QVariant total = database(c).scalar(
        QStringLiteral("SELECT sum(val(ifnull(porcentaje, ''))) AS total FROM TMPFMBWSOCIOS "
                       "WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?"),
        {c.ruc, s.periodo, s.formulario});
    // No partner rows means no D39 failure; D38 is the rule that asks for partners, and only for
    // taxpayer numbers starting with "20".
    if (total.isNull()) {
        return false;
    }
    // Through its text, as 15 significant digits: float noise such as
    // 99.99999999999999 reads back as 100.
    return vb::Val(vb::CStr(total.toDouble())) != 100;
}

bool itfYes(RuleContext& c) {
    // D40 to D42 apply on a yes to OptITF alone, without the rectification scope that D10 uses.
    return yes(c, "OptITF");
}
double amount(RuleContext& c, int box) {
    // Box amounts read through the mask ending in 0; the callers here compare their absolute
    // values.
    return N12(c, box);
}

RuleGroup build() {
    RuleGroup g;
    // Rules are listed here in id order, D1 to D43; the silent check's sequence is set separately
    // below.
    g.rules = {
        rule(
            QStringLiteral("D1"), [](RuleContext& c) { return scope(c) && noIndustry(c); },
            [](RuleContext& c) {
                // A blank box 113 fails only while the box is not locked; std::as_const selects
                // the const boxes() overload to read the lock flag.
                return boxBlank(c, 113) && !std::as_const(c.form).boxes().box(113).locked;
            },
            text(QStringLiteral("Impuesto a la Renta : Debe ingresar valor en la casilla 113")),
            Silent::Same),
        rule(
            QStringLiteral("D2"), [](RuleContext& c) { return staffData(c) && noIndustry(c); },
            [](RuleContext& c) { return !stored553(c); },
            text(QStringLiteral(
                "Información Complementaria - Información de personal discapacitado "
                "empleado : Si registró información sobre personal discapacitado debe "
                "registrarla también en el detalle de la casilla 105 (Impuesto a la "
                "Renta - Deducciones para determinar la Renta Imponible).")),
            Silent::Same),
        rule(
            QStringLiteral("D3"), staffData,
            [](RuleContext& c) {
                const bool allPositive = N15(c, 289) > 0 && N15(c, 290) > 0 && N15(c, 291) > 0;
                return !allPositive && stored553NotZero(c);
            },
            text(
                QStringLiteral("Información Complementaria - Información de personal discapacitado "
                               "empleado : Los valores de las casillas 289, 290 y 291 deben ser "
                               "mayores a 0.")),
            Silent::Same),
        rule(
            QStringLiteral("D4"),
            [](RuleContext& c) { return staffData(c) && N15(c, 291) <= 30 && stored553(c); },
            [](RuleContext& c) { return exceedsStaffLimit(c, 0.5); }, text(kStaffLimitMessage),
            Silent::Same),
        rule(
            QStringLiteral("D5"),
            [](RuleContext& c) { return staffData(c) && N15(c, 291) > 30 && stored553(c); },
            [](RuleContext& c) { return exceedsStaffLimit(c, 0.8); }, text(kStaffLimitMessage),
            Silent::Same),
        rule(
            QStringLiteral("D6"), [](RuleContext& c) { return staffGiven(c) && staffZero(c); },
            stored553NotZero,
            text(QStringLiteral(
                "Información Complementaria - El detalle de la casilla 105 (Impuesto a "
                "la Renta - Deducciones para determinar la Renta Imponible) debe ser "
                "blanco o 0.")),
            Silent::Same),
        rule(
            QStringLiteral("D7"), [](RuleContext& c) { return !staffGiven(c) && noIndustry(c); },
            stored553,
            text(QStringLiteral(
                "Información Complementaria - Información de personal discapacitado "
                "empleado: Si registró información sobre personal discapacitado en el "
                "detalle de la casilla 105 (Impuesto a la Renta - Deducciones para "
                "determinar la Renta Imponible), debe registrar información en las "
                "casillas 289, 290 y 291.")),
            Silent::Same),
        rule(
            QStringLiteral("D8"), [](RuleContext& c) { return !yes(c, "OptInafectacion"); },
            [](RuleContext& c) {
                // Payment type "C" or "E" passes; any other text, an empty one included, fails
                // whenever OptInafectacion is not answered yes.
                const QString tipo = std::as_const(c.form).payment().TipoPago;
                return tipo != QStringLiteral("C") && tipo != QStringLiteral("E");
            },
            text(QStringLiteral("Determinación de la Deuda : Indique la forma de pago.")),
            Silent::Same),
        // Blank in both checks: a box of spaces is no amount to pay.
        rule(
            QStringLiteral("D9"),
            [](RuleContext& c) { return scope(c) && !yes(c, "OptInafectacion"); },
            [](RuleContext& c) { return boxBlank(c, 180); },
            text(QStringLiteral(
                "Determinación de la Deuda : Ingrese el importe a pagar (casilla 180)")),
            Silent::Same),
        rule(
            QStringLiteral("D10"),
            [](RuleContext& c) {
                // Box 181 is asked for only while it is enabled and the ITF is in scope (no
                // rectification, or one with ChkITF ticked).
                return itfScope(c) && std::as_const(c.form).boxes().box(181).enabled;
            },
            [](RuleContext& c) { return boxBlank(c, 181); },
            text(QStringLiteral(
                "Determinación de la Deuda : Ingrese el importe a pagar (casilla 181)")),
            Silent::Same),
        rule(
            QStringLiteral("D11"), scope,
            [](RuleContext& c) { return boxBlank(c, 225) || boxBlank(c, 226); },
            text(QStringLiteral(
                "Información Complementaria : Ingrese los datos del Representante Legal")),
            Silent::Same),
        rule(
            QStringLiteral("D12"), [](RuleContext& c) { return scope(c) && yes(c, "OptIngAnual"); },
            [](RuleContext& c) { return boxBlank(c, 215); },
            text(QStringLiteral(
                "Información Complementaria : Ingrese total ingresos anuales (casilla 215)")),
            Silent::Same),
        rule(
            QStringLiteral("D13"),
            [](RuleContext& c) { return scope(c) && std::abs(amount(c, 138)) > 0; },
            [](RuleContext& c) { return boxBlank(c, 137); },
            text(QStringLiteral(
                "Determinación de la Deuda : Tiene saldo a favor, indique la opción en "
                "la casilla 137")),
            Silent::Same),
        rule(
            QStringLiteral("D14"), [](RuleContext& c) { return scope(c) && accountantGiven(c); },
            [](RuleContext& c) { return boxBlank(c, 209); },
            text(
                QStringLiteral("Información Complementaria : Debe ingresar el código de la zona de "
                               "colegiatura del contador")),
            Silent::Same),
        rule(
            QStringLiteral("D15"), [](RuleContext& c) { return scope(c) && accountantGiven(c); },
            [](RuleContext& c) { return boxBlank(c, 211) && boxBlank(c, 212); },
            text(QStringLiteral(
                "Información Complementaria : Debe Ingresar el Nro. C.P.C. o el Nro. "
                "C.M.A. del contador")),
            Silent::Same),
        rule(
            QStringLiteral("D16"), scope,
            [](RuleContext& c) { return !boxEmpty(c, 478) && boxEmpty(c, 477); },
            text(QStringLiteral(
                "Estados Financieros-Estado de Ganancias y Pérdidas : Si ingresa "
                "información en las casilla 478 debe ingresar también la casilla 477.")),
            Silent::Same),
        rule(
            QStringLiteral("D17"), [](RuleContext& c) { return topicShown(c, 7); },
            [](RuleContext& c) { return unanswered(c, QStringLiteral("OptMermas")); },
            text(QStringLiteral(
                "Información complementaria - Mermas : Indicar si a deducido gastos por "
                "mermas en el ejercicio gravable 2006.")),
            Silent::Same),
        rule(
            QStringLiteral("D18"),
            [](RuleContext& c) { return topicShown(c, 7) && yes(c, "OptMermas"); },
            [](RuleContext& c) { return workingRows(c, QStringLiteral("TMPFMBWMERMAS")) == 0; },
            text(QStringLiteral(
                "Información complementaria - Mermas : Si a deducido gastos por mermas "
                "en el ejercicio gravable 2006 debe registrarlos.")),
            Silent::Same),
        rule(
            QStringLiteral("D19"), [](RuleContext& c) { return topicShown(c, 7); },
            [](RuleContext& c) { return unanswered(c, QStringLiteral("OptDesmedros")); },
            text(QStringLiteral(
                "Información complementaria - Desmedros : Indicar si deducido gastos por "
                "desmedros en el ejercicio gravable 2006.")),
            Silent::Same),
        rule(
            QStringLiteral("D20"),
            [](RuleContext& c) { return topicShown(c, 7) && yes(c, "OptDesmedros"); },
            [](RuleContext& c) { return workingRows(c, QStringLiteral("TMPFMBWDESMEDROS")) == 0; },
            text(
                QStringLiteral("Información complementaria - Desmedros : Si ha deducido gastos por "
                               "desmedros en el ejercicio gravable 2006 debe registrarlos.")),
            Silent::Same),
        rule(
            QStringLiteral("D21"), [](RuleContext& c) { return topicShown(c, 9); },
            [](RuleContext& c) { return unanswered(c, QStringLiteral("OptRegalias")); },
            text(QStringLiteral("Información complementaria - Regalías : Indicar si ha devengado "
                                "Regalías a Beneficiarios domiciliados durante el ejercicio 2006")),
            Silent::Same),
        rule(
            QStringLiteral("D22"),
            [](RuleContext& c) { return topicShown(c, 9) && yes(c, "OptRegalias"); },
            [](RuleContext& c) { return workingRows(c, QStringLiteral("TMPFMBWREGALIAS")) == 0; },
            text(QStringLiteral(
                "Información complementaria - Regalías : Si ha devengado Regalías a "
                "Beneficiarios domiciliados durante el ejercicio 2006 debe registrarlas.")),
            Silent::Same),
        rule(
            QStringLiteral("D23"), [](RuleContext& c) { return topicShown(c, 2); },
            [](RuleContext& c) { return unanswered(c, QStringLiteral("OptPerdidaExtraord")); },
            text(QStringLiteral(
                "Información complementaria - Pérdidas Extraordinarias : Indique si ha "
                "sufrido pérdidas extraordinarias por caso fortuito, fuerza mayor o "
                "delitos cometidos en su perjuicio durante el ejercicio 2006.")),
            Silent::Same),
        rule(
            QStringLiteral("D24"),
            [](RuleContext& c) { return topicShown(c, 2) && yes(c, "OptPerdidaExtraord"); },
            [](RuleContext& c) { return workingRows(c, QStringLiteral("TMPFMBWPEREXTRA")) == 0; },
            text(QStringLiteral(
                "Información complementaria - Pérdidas Extraordinarias : Si ha sufrido "
                "pérdidas extraordinarias por caso fortuito, fuerza mayor o delitos "
                "cometidos en su perjuicio durante el ejercicio 2006 debe registrarlas.")),
            Silent::Same),
        rule(
            QStringLiteral("D25"), complementShown,
            [](RuleContext& c) { return unanswered(c, QStringLiteral("OptAlquileres")); },
            text(QStringLiteral(
                "Identificación - Datos Generales : Indicar si ha pagado alquiler por "
                "algún bien mueble o inmueble durante el ejercicio 2006.")),
            Silent::Same),
        rule(
            QStringLiteral("D26"),
            [](RuleContext& c) { return complementShown(c) && yes(c, "OptAlquileres"); },
            [](RuleContext& c) { return workingRows(c, QStringLiteral("TMPFMBWALQUILER")) == 0; },
            text(QStringLiteral(
                "Información complementaria - Alquileres : Si ha pagado alquiler por "
                "algún bien mueble o inmueble durante el ejercicio debe registrarlos.")),
            Silent::Same),
        rule(
            QStringLiteral("D27"), [](RuleContext& c) { return topicShown(c, 8); },
            [](RuleContext& c) { return unanswered(c, QStringLiteral("OptOperAdminFin")); },
            text(
                QStringLiteral("Información complementaria - Operaciones Financieras :  Indique si "
                               "durante el 2006 ha administrado operaciones financieras que "
                               "correspondan a terceros.")),
            Silent::Same),
        rule(
            QStringLiteral("D28"),
            [](RuleContext& c) { return topicShown(c, 8) && yes(c, "OptOperAdminFin"); },
            [](RuleContext& c) { return financialOperations(c, 2) == 0; },
            text(QStringLiteral(
                "Información complementaria - Operaciones Financieras :  Si durante el "
                "2006 ha administrado operaciones financieras que correspondan a "
                "terceros debe registrarlas.")),
            Silent::Same),
        rule(
            QStringLiteral("D29"), [](RuleContext& c) { return topicShown(c, 8); },
            [](RuleContext& c) { return unanswered(c, QStringLiteral("OptOperFinAdmin")); },
            text(
                QStringLiteral("Información complementaria - Operaciones Financieras :  Indique si "
                               "durante el 2006 le han administrado sus operaciones financieras.")),
            Silent::Same),
        rule(
            QStringLiteral("D30"),
            [](RuleContext& c) { return topicShown(c, 8) && yes(c, "OptOperFinAdmin"); },
            [](RuleContext& c) { return financialOperations(c, 1) == 0; },
            text(QStringLiteral(
                "Información complementaria - Operaciones Financieras :  Si durante el "
                "2006 le han administrado sus operaciones financieras debe "
                "registrarlas.")),
            Silent::Same),
        rule(
            QStringLiteral("D31"), {},
            [](RuleContext& c) { return !boxBlank(c, 291) && vb::Val(boxText(c, 291)) > 100; },
            text(QStringLiteral(
                "Información complementaria - Información General : El porcentaje del "
                "personal con discapacidad no debe ser mayor a 100%. ")),
            Silent::Same),
        rule(
            QStringLiteral("D32"), {}, [](RuleContext& c) { return partnerRows(c) > 100; },
            [](RuleContext& c) {
                // The row count is read again for the text, so the message shows the count at the
                // moment it is built, e.g. 104 rows.
                return QStringLiteral(
                           "Información complementaria - Socios :  Solo deben registrarse los "
                           "100 principales socios. Estan registrados ") +
                       vb::Str(partnerRows(c));
            },
            Silent::Same),
        rule(
            QStringLiteral("D33"), vehiclesAsked, [](RuleContext& c) { return boxBlank(c, 876); },
            text(QStringLiteral(
                "Información Complementaria : Debe ingresar los Ingresos Netos Anuales "
                "del ejercicio anterior (Identificación de Vehículos).")),
            Silent::Same),
        rule(
            QStringLiteral("D34"), vehiclesAsked,
            [](RuleContext& c) { return !boxBlank(c, 876) && vehicleRows(c) > vehicleMaximum(c); },
            [](RuleContext& c) {
                // vehicleMaximum runs again for the text, with the same box 876 and UIT lookup as
                // the test, so the number shown matches the limit that failed.
                return QStringLiteral("Información Complementaria : Debe ingresar como máximo el "
                                      "detalle de ") +
                       vb::Str(vehicleMaximum(c)) +
                       QStringLiteral(" vehículos A2,A3 y A4 asignados a actividades de dirección, "
                                      "representación y administración ");
            },
            Silent::Same),
        rule(
            QStringLiteral("D35"), vehiclesAsked, [](RuleContext& c) { return boxBlank(c, 877); },
            text(QStringLiteral("Información Complementaria : Debe ingresar el total de vehículos "
                                "asignados a actividades de dirección, representación y "
                                "administración.")),
            Silent::Same),
        rule(
            QStringLiteral("D36"),
            [](RuleContext& c) { return vehiclesAsked(c) && !boxBlank(c, 877); },
            [](RuleContext& c) { return vehiclesDeclared(c) != vehicleRows(c); },
            text(
                QStringLiteral("Información Complementaria : El total de vehículos asignados a "
                               "actividades de dirección, representación y administración debe ser "
                               "igual al total de registros ingresados.")),
            Silent::Same),
        rule(
            QStringLiteral("D37"), vehiclesAsked,
            [](RuleContext& c) { return vehiclesDeclared(c) > 0 && vehicleRows(c) == 0; },
            text(
                QStringLiteral("Información Complementaria : Debe ingresar detalle de vehículos.")),
            Silent::Same),
        rule(
            QStringLiteral("D38"),
            [](RuleContext& c) { return scope(c) && c.ruc.startsWith(QStringLiteral("20")); },
            [](RuleContext& c) { return partnerRows(c) == 0; },
            text(QStringLiteral("Información Complementaria : Debe consignar información de los "
                                "principales socios, asociados, participacionistas y otros.")),
            Silent::Same),
        rule(QStringLiteral("D39"), scope, partnersNotHundred,
             text(QStringLiteral(
                 "Información Complementaria : El Porcentaje de participación sobre el "
                 "capital debe ser 100% en información de los principales socios, "
                 "asociados, participacionistas y otros.")),
             Silent::Same),
        rule(
            QStringLiteral("D40"), itfYes, [](RuleContext& c) { return boxBlank(c, 155); },
            text(
                QStringLiteral("ITF: Debe ingresar Monto total de pagos realizados en el ejercicio "
                               "gravable (Cas 155).")),
            Silent::Same),
        rule(
            QStringLiteral("D41"), [](RuleContext& c) { return itfYes(c) && !boxBlank(c, 155); },
            [](RuleContext& c) { return boxBlank(c, 156); },
            text(QStringLiteral(
                "ITF: Debe Ingresar Monto de pagos realiz. en el ejercicio gravable - "
                "utilizando dinero en efectivo o Medios de Pago (Cas 156).")),
            Silent::Same),
        rule(
            QStringLiteral("D42"),
            [](RuleContext& c) { return itfYes(c) && !boxBlank(c, 155) && !boxBlank(c, 156); },
            [](RuleContext& c) { return std::abs(amount(c, 156)) > std::abs(amount(c, 155)); },
            text(QStringLiteral(
                "ITF: El monto ingresado en la casilla 156 no puede ser mayor que la "
                "casilla 155.")),
            Silent::Same),
        // The save's answer also asks for the bank and the number of a cheque
        // (the Validate command checks them with its own messages).
        rule(
            QStringLiteral("D43"), {},
            [](RuleContext& c) {
                // Only a cheque payment can fail: when its bank code is "XX" or empty, or its
                // cheque number is "0" or empty; other payment types never fail this rule.
                const PaymentState& p = std::as_const(c.form).payment();
                return p.TipoPago == QStringLiteral("C") &&
                       (p.CodBanco == QStringLiteral("XX") || p.CodBanco.isEmpty() ||
                        p.NumCheque == QStringLiteral("0") || p.NumCheque.isEmpty());
            },
            text(QString()), Silent::Only),
    };
    // The silent check's order from the payment type on (D1 stands among the
    // statement rules, ahead of the trial balance); C18 and C21 of the
    // statement group are made here. The accountant's rules D14 and D15 are
    // made as in the full check, right after D13.
    const char* const order[] = {"D8",  "C18", "D16", "D13", "D14", "D15", "D9",  "D31", "D10",
                                 "D43", "D11", "D12", "C21", "D38", "D39", "D40", "D41", "D42",
                                 "D2",  "D3",  "D4",  "D5",  "D6",  "D7",  "D17", "D18", "D19",
                                 "D20", "D21", "D22", "D23", "D24", "D25", "D26", "D27", "D28",
                                 "D29", "D30", "D32", "D33", "D34", "D35", "D36", "D37"};
    // Each id is copied, in list order, into silentOrder; the list holds ids only, so rules of
    // this group and of the statement group interleave by name.
    for (const char* id : order) {
        g.silentOrder.push_back(QString::fromLatin1(id));
    }
    return g;
}

} // namespace

const RuleGroup& taxAndComplementRules() {
    // Built on the first call and kept for the program's lifetime; a function-local static is
    // initialised once even under concurrent first calls, so every caller shares the same rules
    // and order.
    static const RuleGroup group = build();
    return group;
}

} // namespace kvr::validation
