// The interactive check of the identification tab (F1-F43): the answers the
// user must give before leaving the tab, in the order they are asked. Each rule
// sends the user to the identification tab (main tab 0) and, for a question of
// an inner page, to that page of SSTab2.
#include "validation_lookups.h"
#include "validation_rule.h"
#include "vb_text.h"

#include <QDate>

namespace kvr::validation {

namespace {

// The pages of the identification tab (SSTab2).
constexpr int kGeneral = 0;
// Page indexes of SSTab2 as RuleTarget's identificationTab takes them. They also feed pageEnabled;
// for example, kMining guards F24 to F26.
constexpr int kExonerations = 1;
constexpr int kMining = 2;
constexpr int kAmazon = 3;
constexpr int kReorganisation = 4;
// Matches RuleTarget's -1; F2 and F5 use it because their questions lie outside the inner pages.
constexpr int kStay = -1; // the inner page stays as it is

// The focus given by the rules of option-button questions, for example F5 and F6, instead of the
// buttons themselves.
const QString kExit = QStringLiteral("CmdCancelar");
// F1 and F4 send the focus to this combo; chosenTaxpayer reads the same control by its literal
// name.
const QString kTaxpayer = QStringLiteral("CmbRuc");

// Main tab 0 is fixed here. For example, to(kMining, boxName(228)) gives {0, 2, "TxtValor_228"},
// and to(kStay) gives {0, -1, ""}.
RuleTarget to(int page, const QString& focus = QString()) {
    return RuleTarget{0, page, focus};
}

// boxName(216) is "TxtValor_216", the focus name RuleTarget documents for a box.
QString boxName(int box) {
    return QStringLiteral("TxtValor_%1").arg(box);
}

// --- What the rules read ---------------------------------------------------------

const ControlRegistry& controls(const RuleContext& c) {
    // Every reading below goes through this registry or the form's boxes at call time, so a rule
    // sees the form as it stands when tested.
    return c.form.controls();
}

// True when the button at the given index of the named pair is the selected one.
bool chosen(const RuleContext& c, const char* pair, int index) {
    return controls(c).option(QString::fromLatin1(pair)).isSelected(index);
}

// Neither button of the pair is chosen.
bool unanswered(const RuleContext& c, const char* pair) {
    // A value below 0 means no button of the pair is selected.
    return controls(c).option(QString::fromLatin1(pair)).value() < 0;
}

// Reads the enabled flag of one button of the pair by its index.
bool buttonEnabled(const RuleContext& c, const char* pair, int index) {
    return controls(c)
        .option(QString::fromLatin1(pair))
        .enabled.at(static_cast<std::size_t>(index));
}

// Unanswered while the named button can still be chosen (a question that an
// earlier answer has closed is not asked).
bool unansweredOpen(const RuleContext& c, const char* pair, int index) {
    // Used by questions that other answers can close, for example F9, F12 and F15. F2, F5, F6 and
    // F7 use unanswered alone and are asked whatever the state of their buttons.
    return unanswered(c, pair) && buttonEnabled(c, pair, index);
}

// Untrimmed text of a numbered box. F25, F26 and F30 test it with isEmpty, so a box holding only
// spaces passes them, while boxBlank trims first.
QString boxText(const RuleContext& c, int box) {
    return c.form.boxes().text(box);
}

bool boxEnabled(const RuleContext& c, int box) {
    return c.form.boxes().box(box).enabled;
}

// Trims before testing, so "   " counts as blank.
bool boxBlank(const RuleContext& c, int box) {
    return vb::Trim(boxText(c, box)).isEmpty();
}

// Text of a named field, untrimmed; F37 to F42 test it with isEmpty.
QString fieldText(const RuleContext& c, const char* field) {
    return controls(c).field(QString::fromLatin1(field)).text;
}

QString comboText(const RuleContext& c, const char* combo) {
    return controls(c).combo(QString::fromLatin1(combo)).text();
}

// Used for the combos that F10, F13, F22 and F28 require; a text of blanks counts as none chosen.
bool comboBlank(const RuleContext& c, const char* combo) {
    return vb::Trim(comboText(c, combo)).isEmpty();
}

// The enabled state of one inner page of SSTab2, which guards the mining and Amazon rules.
bool pageEnabled(const RuleContext& c, int page) {
    return controls(c).tabs(QStringLiteral("SSTab2")).isEnabled(page);
}

bool frameEnabled(const RuleContext& c, const char* frame) {
    return controls(c).frame(QString::fromLatin1(frame)).enabled;
}

// Any nonzero value counts as ticked.
bool checked(const RuleContext& c, const char* check) {
    return controls(c).check(QString::fromLatin1(check)).value() != 0;
}

// An iAccion of 0 makes F1 and F4 apply; for any other value both are skipped.
bool newReturn(const RuleContext& c) {
    return c.form.iAccion == 0;
}

// The taxpayer chosen in the combo: the first 11 characters of its text, trimmed.
QString chosenTaxpayer(const RuleContext& c) {
    // A combo text of "12345678901 - X" gives "12345678901"; an empty combo gives "", which fails
    // F1.
    return vb::Trim(vb::Left(comboText(c, "CmbRuc"), 11));
}

// A fully typed, real "dd/mm/yyyy" date (31/02/2006 is none).
bool isRealDate(const QString& text) {
    // The whole text must match dd/MM/yyyy and name a real day, so "31/02/2006" and "__/__/____"
    // both fail.
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).isValid();
}

// The reorganisation and ITAN questions are not asked of a taxpayer who is
// not subject to the tax.
bool subjectToTax(const RuleContext& c) {
    // An unanswered OptInafectacion still counts as subject to tax; only its index 1 turns F27 to
    // F33 off.
    return !chosen(c, "OptInafectacion", 1);
}

// The Amazon page is checked while it can be opened; its domicile questions
// only when one of its two qualifying answers is "Si".
bool amazonPage(const RuleContext& c) {
    // Guards F34 and F35, together with the enabled state of their frames.
    return pageEnabled(c, kAmazon);
}

// An index-1 answer to either OptLeyAmazonia or OptUbicAmazonia opens the domicile questions F36
// to F43.
bool amazonRegime(const RuleContext& c) {
    return amazonPage(c) && (chosen(c, "OptLeyAmazonia", 1) || chosen(c, "OptUbicAmazonia", 1));
}

// F36 to F42 apply only with index 1 of OptDomFiscal; F43 takes the opposite guard and demands an
// answer.
bool amazonDomicile(const RuleContext& c) {
    return amazonRegime(c) && chosen(c, "OptDomFiscal", 1);
}

using Test = std::function<bool(RuleContext&)>;

// Builds a rule whose line is a fixed message; no rule of the identification tab appends a value.
Rule rule(const char* id, Test appliesWhen, Test failsWhen, const QString& message,
          RuleTarget target) {
    // Since every rule is Absent, silentSequence over this group yields none. catalogueGroups does
    // not list the group, so evaluateAll does not make these rules either.
    Rule r;
    r.id = QString::fromLatin1(id);
    r.appliesWhen = std::move(appliesWhen);
    r.failsWhen = std::move(failsWhen);
    r.message = text(message);
    r.silent = Silent::Absent; // the interactive check has no silent twin
    r.target = std::move(target);
    r.critical = true;
    return r;
}

// An empty guard: the rule is always made.
const Test always{};

// The order of this list is the order in which the questions are asked: general data,
// exonerations, mining, reorganisation and ITAN, then the Amazon page.
std::vector<Rule> buildRules() {
    // F4's message, named once because it is long.
    const QString exists = QStringLiteral(
        "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
        "elija otro contribuyente.");
    // Shared by F11 and F14, whose boxes differ (216 and 222).
    const QString otherLegalBasis = QStringLiteral("Especifique Otros tipos de base legal.");
    return {
        // General data. The taxpayer, the telephone and the questions of the
        // general page bring that page to the front; the rectification and
        // ITF questions sit outside the inner pages and leave them as they are.
        rule(
            "F1", newReturn, [](RuleContext& c) { return chosenTaxpayer(c).isEmpty(); },
            QStringLiteral("Debe seleccionar un Contribuyente."), to(kGeneral, kTaxpayer)),
        rule(
            "F2", always, [](RuleContext& c) { return unanswered(c, "OptITF"); },
            QStringLiteral("Debe contestar si ha efectuado el pago de mas del 15% de sus "
                           "obligaciones sin utilizar dinero en efectivo o Medios de Pago."),
            to(kStay)),
        rule(
            "F3", always,
            [](RuleContext& c) {
                // size() counts UTF-16 code units: "12345" fails, while an empty field and
                // "123456" pass.
                const auto length = fieldText(c, "TxtTelefono").size();
                return length >= 1 && length <= 5;
            },
            QStringLiteral("Ingrese su número de teléfono o un número de referencia."),
            to(kGeneral, QStringLiteral("TxtTelefono"))),
        rule(
            "F4", newReturn, [](RuleContext& c) { return c.form.sDeclaracionNueva == u"N"; },
            exists, to(kGeneral, kTaxpayer)),
        rule(
            "F5", always, [](RuleContext& c) { return unanswered(c, "OptRectifica"); },
            QStringLiteral("Indique si la presente declaración rectifica o sustituye a otra."),
            to(kStay, kExit)),
        rule(
            "F6", always, [](RuleContext& c) { return unanswered(c, "OptActEco"); },
            QStringLiteral("Indique si ha obtenido ingresos al 31 de diciembre del 2006 iguales "
                           "o superiores a S/. 1'700,000 (500 UIT) y se encuentra obligado a "
                           "declarar el Balance de Comprobación según la Resolución de VELKA que "
                           "aprueba el presente formulario."),
            to(kGeneral, kExit)),
        rule(
            "F7", always, [](RuleContext& c) { return unanswered(c, "OptDomiciliado"); },
            QStringLiteral("Indique la condición de domicilio."), to(kGeneral, kExit)),
        rule(
            "F8", always, [](RuleContext& c) { return unansweredOpen(c, "OptAlquileres", 0); },
            QStringLiteral("Debe seleccionar si ha pagado alquiler por algún bien mueble o "
                           "inmueble durante el ejercicio."),
            to(kGeneral, kExit)),

        // Exonerations and other benefits.
        rule(
            "F9", always, [](RuleContext& c) { return unansweredOpen(c, "OptTipoCont", 1); },
            QStringLiteral("Indique si está exonerado totalmente del Impuesto a la Renta por "
                           "alguna norma legal."),
            to(kExonerations, kExit)),
        rule(
            "F10", [](RuleContext& c) { return chosen(c, "OptTipoCont", 1); },
            [](RuleContext& c) { return comboBlank(c, "cboBaseLegalExonera"); },
            QStringLiteral("Seleccione la base legal."),
            to(kExonerations, QStringLiteral("cboBaseLegalExonera"))),
        rule(
            "F11", [](RuleContext& c) { return chosen(c, "OptTipoCont", 1); },
            [](RuleContext& c) { return boxBlank(c, 216) && boxEnabled(c, 216); }, otherLegalBasis,
            to(kExonerations, boxName(216))),
        rule(
            "F12", always, [](RuleContext& c) { return unansweredOpen(c, "OptInafectacion", 1); },
            QStringLiteral("Está Inafecto al Impuesto a la Renta por alguna norma legal."),
            to(kExonerations, kExit)),
        rule(
            "F13", [](RuleContext& c) { return chosen(c, "OptInafectacion", 1); },
            [](RuleContext& c) { return comboBlank(c, "cboBaseLegalInafecta"); },
            QStringLiteral("Seleccione la base legal."),
            to(kExonerations, QStringLiteral("cboBaseLegalInafecta"))),
        rule(
            "F14", [](RuleContext& c) { return chosen(c, "OptInafectacion", 1); },
            [](RuleContext& c) { return boxBlank(c, 222) && boxEnabled(c, 222); }, otherLegalBasis,
            to(kExonerations, boxName(222))),
        rule(
            "F15", always, [](RuleContext& c) { return unansweredOpen(c, "OptDonaciones", 0); },
            QStringLiteral("Debe seleccionar si está deduciendo gastos por concepto de donaciones "
                           "según lo dispuesto en el literal x) del artículo 37° del TUO del "
                           "Impuesto a la Renta."),
            to(kExonerations, kExit)),
        rule(
            "F16", [](RuleContext& c) { return chosen(c, "OptDonaciones", 1); },
            [](RuleContext& c) { return boxBlank(c, 227) && boxEnabled(c, 227); },
            QStringLiteral("Registre información de detalle de Donaciones."),
            to(kExonerations, boxName(227))),
        rule(
            "F17", always, [](RuleContext& c) { return unansweredOpen(c, "OptConvEstab", 0); },
            QStringLiteral("Indique si tiene o no convenio de estabilidad."),
            to(kExonerations, kExit)),
        rule(
            "F18", [](RuleContext& c) { return chosen(c, "OptConvEstab", 1); },
            [](RuleContext& c) {
                // Same limits as A17, with size() for the length: 7 or 11 characters fail, 8 to 10
                // pass, and a blank box fails.
                const auto length = boxText(c, 224).size();
                return boxBlank(c, 224) || length < 8 || length > 10;
            },
            QStringLiteral("Registre correctamente el número de orden del formulario con el que "
                           "comunicó el Convenio de Estabilidad."),
            to(kExonerations, boxName(224))),
        rule(
            "F19", always, [](RuleContext& c) { return unansweredOpen(c, "OptContMonExt", 0); },
            QStringLiteral(
                "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera."),
            to(kExonerations, kExit)),
        rule(
            "F20", always, [](RuleContext& c) { return unansweredOpen(c, "OptDecPagMonExt", 0); },
            QStringLiteral("Indique si está autorizado a presentar sus Declaraciones de Tributos "
                           "en Moneda Extranjera."),
            to(kExonerations, kExit)),
        rule(
            "F21", always, [](RuleContext& c) { return unansweredOpen(c, "OptBeneficiosTrib", 0); },
            QStringLiteral("Indique si esta acogido o no a Beneficios Tributarios"),
            to(kExonerations, kExit)),
        // The benefit list's first item is blank: a blank text is no benefit chosen.
        rule(
            "F22", [](RuleContext& c) { return chosen(c, "OptBeneficiosTrib", 1); },
            [](RuleContext& c) { return comboBlank(c, "cboBeneficiosTrib"); },
            QStringLiteral("Selecciones el rubro del beneficio."),
            to(kExonerations, QStringLiteral("cboBeneficiosTrib"))),
        // The benefit "9" (others) asks what it is in box 201.
        rule(
            "F23",
            [](RuleContext& c) {
                // The guard tests the raw text while F22 trims it. A text of blanks passes this
                // guard, but its last ten characters trim to empty, not "9", so F23 passes.
                return chosen(c, "OptBeneficiosTrib", 1) &&
                       !comboText(c, "cboBeneficiosTrib").isEmpty();
            },
            [](RuleContext& c) {
                // The trailing code is compared after trimming the last ten characters; box 201 is
                // demanded only while it is blank and enabled.
                return vb::Trim(vb::Right(comboText(c, "cboBeneficiosTrib"), 10)) == u"9" &&
                       boxBlank(c, 201) && boxEnabled(c, 201);
            },
            QStringLiteral("Especifique Otros rubros del beneficio."),
            to(kExonerations, boxName(201))),

        // Mining and hydrocarbons, while their page can be opened.
        rule(
            "F24", [](RuleContext& c) { return pageEnabled(c, kMining); },
            [](RuleContext& c) {
                // The mining page's first question fails only when both pairs are unanswered.
                return unanswered(c, "OptHidrocarburos") && unanswered(c, "OptMineria");
            },
            QStringLiteral("Indique si tiene concesiones mineras o hidrocarburos."),
            to(kMining, kExit)),
        rule(
            "F25",
            [](RuleContext& c) {
                // F25 and F26 each need their own index-1 answer, so a taxpayer with both answers
                // must fill the three hydrocarbons boxes and box 228.
                return pageEnabled(c, kMining) && chosen(c, "OptHidrocarburos", 1);
            },
            [](RuleContext& c) {
                // Any one of boxes 275, 276 and 277 left empty fails, and the focus goes to 275
                // whichever box is empty.
                return boxText(c, 275).isEmpty() || boxText(c, 276).isEmpty() ||
                       boxText(c, 277).isEmpty();
            },
            QStringLiteral("Registre información en las casillas 275, 276 y 277."),
            to(kMining, boxName(275))),
        rule(
            "F26",
            [](RuleContext& c) { return pageEnabled(c, kMining) && chosen(c, "OptMineria", 1); },
            [](RuleContext& c) { return boxText(c, 228).isEmpty(); },
            QStringLiteral("Registre información en la casillas 228."), to(kMining, boxName(228))),

        // Reorganisation and ITAN, for a taxpayer subject to the tax.
        rule(
            "F27", subjectToTax,
            [](RuleContext& c) { return unansweredOpen(c, "OptReorganizacion", 0); },
            QStringLiteral("Indicar si ha participado en un proceso de reorganización de "
                           "sociedades durante el ejercicio 2006."),
            to(kReorganisation, kExit)),
        // A type of blanks is no type chosen.
        rule(
            "F28",
            [](RuleContext& c) { return subjectToTax(c) && chosen(c, "OptReorganizacion", 1); },
            [](RuleContext& c) { return comboBlank(c, "cboTipoReorganizacion"); },
            QStringLiteral("Debe seleccionar el tipo de Reorganización"),
            to(kReorganisation, QStringLiteral("cboTipoReorganizacion"))),
        rule(
            "F29",
            [](RuleContext& c) { return subjectToTax(c) && chosen(c, "OptReorganizacion", 1); },
            [](RuleContext& c) {
                // Read as the masked field holds it, mask characters included.
                const QString date = fieldText(c, "mkeFechaReorganiza");
                // Fails when ValidaPer_Ann rejects the date against the services' periodo, when it
                // is no real date, or when the text is "__/__/____".
                return !ValidaPer_Ann(date, c.form.services().periodo) || !isRealDate(date) ||
                       date == u"__/__/____";
            },
            QStringLiteral("Registre la fecha de reorganización correctamente."),
            to(kReorganisation, QStringLiteral("mkeFechaReorganiza"))),
        rule(
            "F30",
            [](RuleContext& c) { return subjectToTax(c) && chosen(c, "OptReorganizacion", 1); },
            [](RuleContext& c) { return boxText(c, 278).isEmpty(); },
            QStringLiteral("Registre las empresas participantes en la reorganización."),
            to(kReorganisation, boxName(278))),
        rule(
            "F31", subjectToTax, [](RuleContext& c) { return unansweredOpen(c, "OptItan", 0); },
            QStringLiteral("Indicar si presentado el Formulario Virtual - KVR DLP del Impuesto "
                           "Temporal a los Activos Netos - ITAN."),
            to(kReorganisation, kExit)),
        rule(
            "F32", subjectToTax,
            [](RuleContext& c) { return unansweredOpen(c, "OptItanAnexo", 0); },
            QStringLiteral("Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal "
                           "a los Activos Netos - ITAN ( D.S.N° 025-2005 EF)."),
            to(kReorganisation, kExit)),
        rule(
            "F33", [](RuleContext& c) { return subjectToTax(c) && chosen(c, "OptItanAnexo", 1); },
            [](RuleContext& c) {
                // Fails only when neither of the two payment-use boxes is ticked; one is enough.
                return !checked(c, "chkItanPagos_0") && !checked(c, "chkItanPagos_1");
            },
            QStringLiteral("Registre como son utilizados los pagos por concepto de Impuesto "
                           "Temporal a los Activos Netos - ITAN."),
            to(kReorganisation, kExit)),

        // The Amazon region, while its page can be opened.
        rule(
            "F34", [](RuleContext& c) { return amazonPage(c) && frameEnabled(c, "Frame19"); },
            [](RuleContext& c) { return unanswered(c, "OptLeyAmazonia"); },
            QStringLiteral("Señale si tiene acogimiento a la ley de amazonía."),
            to(kAmazon, kExit)),
        rule(
            "F35", [](RuleContext& c) { return amazonPage(c) && frameEnabled(c, "Frame21"); },
            [](RuleContext& c) { return unanswered(c, "OptUbicAmazonia"); },
            QStringLiteral("Señale si esta ubicado en la amazonía."), to(kAmazon, kExit)),
        rule(
            "F36", amazonDomicile, [](RuleContext& c) { return unanswered(c, "OptZona"); },
            QStringLiteral("Señale la zona a la que corresponde su domicilio."),
            to(kAmazon, kExit)),
        rule(
            "F37", amazonDomicile,
            [](RuleContext& c) { return fieldText(c, "TxtUbigeo").isEmpty(); },
            QStringLiteral("Señale el ubigeo al que corresponde su zona."),
            to(kAmazon, QStringLiteral("CmdZona1"))),
        rule(
            "F38", amazonDomicile,
            [](RuleContext& c) { return fieldText(c, "TxtOfReg").isEmpty(); },
            QStringLiteral("Ingrese la oficina registral."),
            to(kAmazon, QStringLiteral("TxtOfReg"))),
        rule(
            "F39", amazonDomicile,
            [](RuleContext& c) { return fieldText(c, "TxtFicha").isEmpty(); },
            QStringLiteral("Ingrese el tomo o ficha."), to(kAmazon, QStringLiteral("TxtFicha"))),
        rule(
            "F40", amazonDomicile,
            [](RuleContext& c) { return fieldText(c, "TxtFolio").isEmpty(); },
            QStringLiteral("Ingrese el folio."), to(kAmazon, QStringLiteral("TxtFolio"))),
        rule(
            "F41", amazonDomicile,
            [](RuleContext& c) { return fieldText(c, "TxtAsiento").isEmpty(); },
            QStringLiteral("Ingrese el asiento."), to(kAmazon, QStringLiteral("TxtAsiento"))),
        rule(
            "F42", amazonDomicile,
            [](RuleContext& c) { return fieldText(c, "TxtActFijAmazonia").isEmpty(); },
            QStringLiteral("Monto de activos fijos al 31/12/2006 ubicados en la Amazonia."),
            to(kAmazon, QStringLiteral("TxtActFijAmazonia"))),
        rule(
            "F43", [](RuleContext& c) { return amazonRegime(c) && !chosen(c, "OptDomFiscal", 1); },
            [](RuleContext& c) { return !chosen(c, "OptDomFiscal", 0); },
            QStringLiteral("Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y "
                           "coincide con el lugar donde tiene su administración y contabilidad."),
            to(kAmazon, kExit)),
    };
}

} // namespace

const RuleGroup& identificationTabRules() {
    // Built once on first use and kept for the program's life, so any pointers taken into its
    // rules stay valid.
    static const RuleGroup group{buildRules(), {}};
    return group;
}

} // namespace kvr::validation
