// The interactive check of the identification tab (F1-F43): the answers the
// user must give before leaving the tab, in the order they are asked. Each rule
// sends the user to the identification tab (main tab 0) and, for a question of
// an inner page, to that page of SSTab2.
#include "return_control_names.h"
#include "validation_lookups.h"
#include "validation_readings.h"
#include "validation_rule.h"
#include "vb_text.h"

#include <QDate>

namespace kvr::validation {

namespace {

// The pages of the identification tab (SSTab2).
constexpr int kGeneral = 0;
// Page indexes passed to to() and pageEnabled(); they must match the order of SSTab2's pages, so
// moving a page means changing these numbers.
constexpr int kExonerations = 1;
constexpr int kMining = 2;
constexpr int kAmazon = 3;
constexpr int kReorganisation = 4;
// Negative, so it cannot collide with the page indexes 0 to 4 above; only F2 and F5 use it.
constexpr int kStay = -1; // the inner page stays as it is

// Builds a rule's jump target. The outer tab is fixed at 0 for every rule here, and only the inner
// page and the control to focus vary. An omitted focus passes an empty QString, as F2 does.
RuleTarget to(int page, const QString& focus = QString()) {
    return RuleTarget{0, page, focus};
}

// Control name of a numbered box: boxName(216) gives "TxtValor_216". The box rules use it as their
// focus.
QString boxName(int box) {
    return QStringLiteral("TxtValor_%1").arg(box);
}

// --- What the rules read ---------------------------------------------------------

const ControlRegistry& controls(const RuleContext& c) {
    // Every reader below goes through this one registry of c.form.
    return c.form.controls();
}

bool chosen(const RuleContext& c, QLatin1StringView pair, int index) {
    // The index picks a button within the pair. In the Amazon questions index 1 is the "Si"
    // answer, as amazonRegime's use shows.
    return controls(c).option(pair).isSelected(index);
}

// Neither button of the pair is chosen.
bool unanswered(const RuleContext& c, QLatin1StringView pair) {
    // F2, F5–F7, F24 and F34–F36 call this directly rather than unansweredOpen, so they are asked
    // even when the pair's buttons are disabled.
    return controls(c).option(pair).value() < 0;
}

bool buttonEnabled(const RuleContext& c, QLatin1StringView pair, int index) {
    // The index is cast to std::size_t, so callers must pass a valid non-negative button index
    // such as 0 or 1.
    return controls(c).option(pair).enabled.at(static_cast<std::size_t>(index));
}

// Unanswered while the named button can still be chosen (a question that an
// earlier answer has closed is not asked).
bool unansweredOpen(const RuleContext& c, QLatin1StringView pair, int index) {
    // Example: F9 passes index 1 of OptTipoCont. If that button is disabled the question counts as
    // closed, and F9 cannot fail even with neither button chosen.
    return unanswered(c, pair) && buttonEnabled(c, pair, index);
}

QString fieldText(const RuleContext& c, QLatin1StringView field) {
    // Raw text with no trimming, so rules that test isEmpty() treat a field of spaces as filled;
    // comboBlank trims instead.
    return controls(c).field(field).text;
}

QString comboText(const RuleContext& c, QLatin1StringView combo) {
    // Untrimmed. comboBlank and chosenTaxpayer trim it themselves, while F23's appliesWhen tests
    // it as it stands.
    return controls(c).combo(combo).text();
}

bool comboBlank(const RuleContext& c, QLatin1StringView combo) {
    // Blank after vb::Trim, so an item made only of spaces counts as no choice. F22 and F28 rely
    // on this.
    return vb::Trim(comboText(c, combo)).isEmpty();
}

bool pageEnabled(const RuleContext& c, int page) {
    // Whether an inner page of SSTab2 is enabled. The mining and Amazon checks are skipped
    // entirely while their page is disabled.
    return controls(c).tabs(ctl::SSTab2).isEnabled(page);
}

bool frameEnabled(const RuleContext& c, QLatin1StringView frame) {
    // F34 and F35 read this so that each Amazon qualifying question is asked only while its frame
    // is enabled.
    return controls(c).frame(frame).enabled;
}

bool checked(const RuleContext& c, const QString& check) {
    // Any nonzero value of the check box counts as checked; only 0 is unchecked.
    return controls(c).check(check).value() != 0;
}

bool newReturn(const RuleContext& c) {
    // iAccion 0 marks a new return. F1 and F4 apply only then, so any other iAccion skips the
    // taxpayer and duplicate-return checks.
    return c.form.iAccion == 0;
}

// The taxpayer chosen in the combo: the first 11 characters of its text, trimmed.
QString chosenTaxpayer(const RuleContext& c) {
    // Example: a combo text of "12345678901 X" gives "12345678901". An empty combo, or one holding
    // only spaces, gives "", which fails F1.
    return vb::Trim(vb::Left(comboText(c, ctl::CmbRuc), 11));
}

// A fully typed, real "dd/mm/yyyy" date (31/02/2006 is none).
bool isRealDate(const QString& text) {
    // The format needs a two-digit day and month and a four-digit year, so "1/2/2006" is rejected
    // as well as an impossible day. A mask still showing underscores is not a date either.
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).isValid();
}

// The reorganisation and ITAN questions are not asked of a taxpayer who is
// not subject to the tax.
bool subjectToTax(const RuleContext& c) {
    // Anything other than button 1 counts as subject, including an unanswered pair. For example,
    // while F12 is still unanswered, F27 and F31–F33 still apply.
    return !chosen(c, ctl::OptInafectacion, 1);
}

// The Amazon page is checked while it can be opened; its domicile questions
// only when one of its two qualifying answers is "Si".
bool amazonPage(const RuleContext& c) {
    // Page 3 of SSTab2 being enabled is the only gate here; F34 and F35 add their frame checks on
    // top of it.
    return pageEnabled(c, kAmazon);
}

bool amazonRegime(const RuleContext& c) {
    // Either qualifying answer is enough. With both pairs on button 0 or unanswered, F36–F43 are
    // all skipped.
    return amazonPage(c) &&
           (chosen(c, ctl::OptLeyAmazonia, 1) || chosen(c, ctl::OptUbicAmazonia, 1));
}

bool amazonDomicile(const RuleContext& c) {
    // Needs the regime plus button 1 of OptDomFiscal, and F36–F42 depend on it. F43 covers the
    // regime case where that button is not chosen. Example: OptLeyAmazonia on button 1 with
    // OptDomFiscal unanswered skips F36–F42, and F43 fails because button 0 is not chosen.
    return amazonRegime(c) && chosen(c, ctl::OptDomFiscal, 1);
}

std::vector<Rule> identificationTabRuleList() {
    // Shared message texts: exists is used by F4, and otherLegalBasis by both F11 and F14.
    const QString exists = QStringLiteral(
        "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
        "elija otro contribuyente.");
    const QString otherLegalBasis = QStringLiteral("Especifique Otros tipos de base legal.");
    // Follow-up rules sit right after the question whose answer opens them: F10 and F11 after F9,
    // F13 and F14 after F12, F16 after F15. Many targets focus ctl::CmdCancelar rather than the
    // option pair itself.
    return {
        // General data. The taxpayer, the telephone and the questions of the
        // general page bring that page to the front; the rectification and
        // ITF questions sit outside the inner pages and leave them as they are.
        {.id = QStringLiteral("F1"),
         .appliesWhen = newReturn,
         .failsWhen = [](RuleContext& c) { return chosenTaxpayer(c).isEmpty(); },
         .message = text(QStringLiteral("Debe seleccionar un Contribuyente.")),
         .target = to(kGeneral, ctl::CmbRuc)},
        {.id = QStringLiteral("F2"),
         .failsWhen = [](RuleContext& c) { return unanswered(c, ctl::OptITF); },
         .message =
             text(QStringLiteral("Debe contestar si ha efectuado el pago de mas del 15% de sus "
                                 "obligaciones sin utilizar dinero en efectivo o Medios de Pago.")),
         .target = to(kStay)},
        {.id = QStringLiteral("F3"),
         .failsWhen =
             [](RuleContext& c) {
                 // size() counts raw characters, with no trimming.
                 const auto length = fieldText(c, ctl::TxtTelefono).size();
                 // Only a length of 1 to 5 characters fails. An empty field passes, "12345" fails
                 // and "123456" passes.
                 return length >= 1 && length <= 5;
             },
         .message =
             text(QStringLiteral("Ingrese su número de teléfono o un número de referencia.")),
         .target = to(kGeneral, ctl::TxtTelefono)},
        {.id = QStringLiteral("F4"),
         .appliesWhen = newReturn,
         .failsWhen = [](RuleContext& c) { return c.form.sDeclaracionNueva == u"N"; },
         .message = text(exists),
         .target = to(kGeneral, ctl::CmbRuc)},
        {.id = QStringLiteral("F5"),
         .failsWhen = [](RuleContext& c) { return unanswered(c, ctl::OptRectifica); },
         .message = text(
             QStringLiteral("Indique si la presente declaración rectifica o sustituye a otra.")),
         .target = to(kStay, ctl::CmdCancelar)},
        {.id = QStringLiteral("F6"),
         .failsWhen = [](RuleContext& c) { return unanswered(c, ctl::OptActEco); },
         .message = text(
             QStringLiteral("Indique si ha obtenido ingresos al 31 de diciembre del 2006 iguales "
                            "o superiores a S/. 1'700,000 (500 UIT) y se encuentra obligado a "
                            "declarar el Balance de Comprobación según la Resolución de VELKA que "
                            "aprueba el presente formulario.")),
         .target = to(kGeneral, ctl::CmdCancelar)},
        {.id = QStringLiteral("F7"),
         .failsWhen = [](RuleContext& c) { return unanswered(c, ctl::OptDomiciliado); },
         .message = text(QStringLiteral("Indique la condición de domicilio.")),
         .target = to(kGeneral, ctl::CmdCancelar)},
        {.id = QStringLiteral("F8"),
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptAlquileres, 0); },
         .message =
             text(QStringLiteral("Debe seleccionar si ha pagado alquiler por algún bien mueble o "
                                 "inmueble durante el ejercicio.")),
         .target = to(kGeneral, ctl::CmdCancelar)},

        // Exonerations and other benefits.
        {.id = QStringLiteral("F9"),
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptTipoCont, 1); },
         .message =
             text(QStringLiteral("Indique si está exonerado totalmente del Impuesto a la Renta por "
                                 "alguna norma legal.")),
         .target = to(kExonerations, ctl::CmdCancelar)},
        {.id = QStringLiteral("F10"),
         .appliesWhen = [](RuleContext& c) { return chosen(c, ctl::OptTipoCont, 1); },
         .failsWhen = [](RuleContext& c) { return comboBlank(c, ctl::cboBaseLegalExonera); },
         .message = text(QStringLiteral("Seleccione la base legal.")),
         .target = to(kExonerations, ctl::cboBaseLegalExonera)},
        {.id = QStringLiteral("F11"),
         .appliesWhen = [](RuleContext& c) { return chosen(c, ctl::OptTipoCont, 1); },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 216) && boxEnabled(c, 216); },
         .message = text(otherLegalBasis),
         .target = to(kExonerations, boxName(216))},
        {.id = QStringLiteral("F12"),
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptInafectacion, 1); },
         .message =
             text(QStringLiteral("Está Inafecto al Impuesto a la Renta por alguna norma legal.")),
         .target = to(kExonerations, ctl::CmdCancelar)},
        {.id = QStringLiteral("F13"),
         .appliesWhen = [](RuleContext& c) { return chosen(c, ctl::OptInafectacion, 1); },
         .failsWhen = [](RuleContext& c) { return comboBlank(c, ctl::cboBaseLegalInafecta); },
         .message = text(QStringLiteral("Seleccione la base legal.")),
         .target = to(kExonerations, ctl::cboBaseLegalInafecta)},
        {.id = QStringLiteral("F14"),
         .appliesWhen = [](RuleContext& c) { return chosen(c, ctl::OptInafectacion, 1); },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 222) && boxEnabled(c, 222); },
         .message = text(otherLegalBasis),
         .target = to(kExonerations, boxName(222))},
        {.id = QStringLiteral("F15"),
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptDonaciones, 0); },
         .message = text(
             QStringLiteral("Debe seleccionar si está deduciendo gastos por concepto de donaciones "
                            "según lo dispuesto en el literal x) del artículo 37° del TUO del "
                            "Impuesto a la Renta.")),
         .target = to(kExonerations, ctl::CmdCancelar)},
        {.id = QStringLiteral("F16"),
         .appliesWhen = [](RuleContext& c) { return chosen(c, ctl::OptDonaciones, 1); },
         .failsWhen = [](RuleContext& c) { return boxBlank(c, 227) && boxEnabled(c, 227); },
         .message = text(QStringLiteral("Registre información de detalle de Donaciones.")),
         .target = to(kExonerations, boxName(227))},
        {.id = QStringLiteral("F17"),
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptConvEstab, 0); },
         .message = text(QStringLiteral("Indique si tiene o no convenio de estabilidad.")),
         .target = to(kExonerations, ctl::CmdCancelar)},
        {.id = QStringLiteral("F18"),
         .appliesWhen = [](RuleContext& c) { return chosen(c, ctl::OptConvEstab, 1); },
         .failsWhen =
             [](RuleContext& c) {
                 // Measured untrimmed; boxBlank is tested first in the next line.
                 const auto length = boxText(c, 224).size();
                 // Passes only for a non-blank text of 8, 9 or 10 characters. For example, 7
                 // characters fails, 10 passes and 11 fails.
                 return boxBlank(c, 224) || length < 8 || length > 10;
             },
         .message = text(
             QStringLiteral("Registre correctamente el número de orden del formulario con el que "
                            "comunicó el Convenio de Estabilidad.")),
         .target = to(kExonerations, boxName(224))},
        {.id = QStringLiteral("F19"),
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptContMonExt, 0); },
         .message = text(QStringLiteral(
             "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera.")),
         .target = to(kExonerations, ctl::CmdCancelar)},
        {.id = QStringLiteral("F20"),
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptDecPagMonExt, 0); },
         .message = text(
             QStringLiteral("Indique si está autorizado a presentar sus Declaraciones de Tributos "
                            "en Moneda Extranjera.")),
         .target = to(kExonerations, ctl::CmdCancelar)},
        {.id = QStringLiteral("F21"),
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptBeneficiosTrib, 0); },
         .message = text(QStringLiteral("Indique si esta acogido o no a Beneficios Tributarios")),
         .target = to(kExonerations, ctl::CmdCancelar)},
        // The benefit list's first item is blank: a blank text is no benefit chosen.
        {.id = QStringLiteral("F22"),
         .appliesWhen = [](RuleContext& c) { return chosen(c, ctl::OptBeneficiosTrib, 1); },
         .failsWhen = [](RuleContext& c) { return comboBlank(c, ctl::cboBeneficiosTrib); },
         .message = text(QStringLiteral("Selecciones el rubro del beneficio.")),
         .target = to(kExonerations, ctl::cboBeneficiosTrib)},
        // The benefit "9" (others) asks what it is in box 201.
        {.id = QStringLiteral("F23"),
         .appliesWhen =
             [](RuleContext& c) {
                 // The follow-up is skipped while the combo text is empty, leaving F22 to report
                 // the missing choice. A text of spaces still lets this rule apply.
                 return chosen(c, ctl::OptBeneficiosTrib, 1) &&
                        !comboText(c, ctl::cboBeneficiosTrib).isEmpty();
             },
         .failsWhen =
             [](RuleContext& c) {
                 // Only the last 10 characters are trimmed and compared. Final ten characters of
                 // nine spaces and "9" match; a text ending in "19" gives "19" and does not.
                 return vb::Trim(vb::Right(comboText(c, ctl::cboBeneficiosTrib), 10)) == u"9" &&
                        boxBlank(c, 201) && boxEnabled(c, 201);
             },
         .message = text(QStringLiteral("Especifique Otros rubros del beneficio.")),
         .target = to(kExonerations, boxName(201))},

        // Mining and hydrocarbons, while their page can be opened.
        {.id = QStringLiteral("F24"),
         .appliesWhen = [](RuleContext& c) { return pageEnabled(c, kMining); },
         .failsWhen =
             [](RuleContext& c) {
                 // Fails only when both pairs are unanswered. Answering either pair, with either
                 // button, satisfies the page question.
                 return unanswered(c, ctl::OptHidrocarburos) && unanswered(c, ctl::OptMineria);
             },
         .message = text(QStringLiteral("Indique si tiene concesiones mineras o hidrocarburos.")),
         .target = to(kMining, ctl::CmdCancelar)},
        {.id = QStringLiteral("F25"),
         .appliesWhen =
             [](RuleContext& c) {
                 // The page check is repeated because F24 applying or passing does not gate this
                 // rule.
                 return pageEnabled(c, kMining) && chosen(c, ctl::OptHidrocarburos, 1);
             },
         .failsWhen =
             [](RuleContext& c) {
                 // Any of the three boxes being empty fails. The test is untrimmed, so spaces
                 // count as filled. The focus always goes to box 275, even when only 276 or 277 is
                 // missing.
                 return boxText(c, 275).isEmpty() || boxText(c, 276).isEmpty() ||
                        boxText(c, 277).isEmpty();
             },
         .message = text(QStringLiteral("Registre información en las casillas 275, 276 y 277.")),
         .target = to(kMining, boxName(275))},
        {.id = QStringLiteral("F26"),
         .appliesWhen =
             [](RuleContext& c) {
                 // Independent of the hydrocarbons follow-up: both F25 and F26 can apply when both
                 // pairs have button 1 chosen.
                 return pageEnabled(c, kMining) && chosen(c, ctl::OptMineria, 1);
             },
         .failsWhen = [](RuleContext& c) { return boxText(c, 228).isEmpty(); },
         .message = text(QStringLiteral("Registre información en la casillas 228.")),
         .target = to(kMining, boxName(228))},

        // Reorganisation and ITAN, for a taxpayer subject to the tax.
        {.id = QStringLiteral("F27"),
         .appliesWhen = subjectToTax,
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptReorganizacion, 0); },
         .message =
             text(QStringLiteral("Indicar si ha participado en un proceso de reorganización de "
                                 "sociedades durante el ejercicio 2006.")),
         .target = to(kReorganisation, ctl::CmdCancelar)},
        // A type of blanks is no type chosen.
        {.id = QStringLiteral("F28"),
         .appliesWhen =
             [](RuleContext& c) { return subjectToTax(c) && chosen(c, ctl::OptReorganizacion, 1); },
         .failsWhen = [](RuleContext& c) { return comboBlank(c, ctl::cboTipoReorganizacion); },
         .message = text(QStringLiteral("Debe seleccionar el tipo de Reorganización")),
         .target = to(kReorganisation, ctl::cboTipoReorganizacion)},
        {.id = QStringLiteral("F29"),
         .appliesWhen =
             [](RuleContext& c) { return subjectToTax(c) && chosen(c, ctl::OptReorganizacion, 1); },
         .failsWhen =
             [](RuleContext& c) {
                 // The raw masked text, read once and checked three ways.
                 const QString date = fieldText(c, ctl::mkeFechaReorganiza);
                 // Fails when ValidaPer_Ann rejects the date for the period in services(), when it
                 // is not a real date, or when the mask is untouched. For example, "31/02/2006"
                 // fails on isRealDate.
                 return !ValidaPer_Ann(date, c.form.services().periodo) || !isRealDate(date) ||
                        date == u"__/__/____";
             },
         .message = text(QStringLiteral("Registre la fecha de reorganización correctamente.")),
         .target = to(kReorganisation, ctl::mkeFechaReorganiza)},
        {.id = QStringLiteral("F30"),
         .appliesWhen =
             [](RuleContext& c) { return subjectToTax(c) && chosen(c, ctl::OptReorganizacion, 1); },
         .failsWhen = [](RuleContext& c) { return boxText(c, 278).isEmpty(); },
         .message =
             text(QStringLiteral("Registre las empresas participantes en la reorganización.")),
         .target = to(kReorganisation, boxName(278))},
        {.id = QStringLiteral("F31"),
         .appliesWhen = subjectToTax,
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptItan, 0); },
         .message = text(
             QStringLiteral("Indicar si presentado el Formulario Virtual - KVR DLP del Impuesto "
                            "Temporal a los Activos Netos - ITAN.")),
         .target = to(kReorganisation, ctl::CmdCancelar)},
        {.id = QStringLiteral("F32"),
         .appliesWhen = subjectToTax,
         .failsWhen = [](RuleContext& c) { return unansweredOpen(c, ctl::OptItanAnexo, 0); },
         .message = text(
             QStringLiteral("Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal "
                            "a los Activos Netos - ITAN ( D.S.N° 025-2005 EF).")),
         .target = to(kReorganisation, ctl::CmdCancelar)},
        {.id = QStringLiteral("F33"),
         .appliesWhen =
             [](RuleContext& c) { return subjectToTax(c) && chosen(c, ctl::OptItanAnexo, 1); },
         .failsWhen =
             [](RuleContext& c) {
                 // Passes when at least one of chkItanPagos[0] and chkItanPagos[1] is checked;
                 // both unchecked fails.
                 return !checked(c, ctl::chkItanPagos[0]) && !checked(c, ctl::chkItanPagos[1]);
             },
         .message =
             text(QStringLiteral("Registre como son utilizados los pagos por concepto de Impuesto "
                                 "Temporal a los Activos Netos - ITAN.")),
         .target = to(kReorganisation, ctl::CmdCancelar)},

        // The Amazon region, while its page can be opened.
        {.id = QStringLiteral("F34"),
         .appliesWhen =
             [](RuleContext& c) { return amazonPage(c) && frameEnabled(c, ctl::Frame19); },
         .failsWhen = [](RuleContext& c) { return unanswered(c, ctl::OptLeyAmazonia); },
         .message = text(QStringLiteral("Señale si tiene acogimiento a la ley de amazonía.")),
         .target = to(kAmazon, ctl::CmdCancelar)},
        {.id = QStringLiteral("F35"),
         .appliesWhen =
             [](RuleContext& c) { return amazonPage(c) && frameEnabled(c, ctl::Frame21); },
         .failsWhen = [](RuleContext& c) { return unanswered(c, ctl::OptUbicAmazonia); },
         .message = text(QStringLiteral("Señale si esta ubicado en la amazonía.")),
         .target = to(kAmazon, ctl::CmdCancelar)},
        {.id = QStringLiteral("F36"),
         .appliesWhen = amazonDomicile,
         .failsWhen = [](RuleContext& c) { return unanswered(c, ctl::OptZona); },
         .message = text(QStringLiteral("Señale la zona a la que corresponde su domicilio.")),
         .target = to(kAmazon, ctl::CmdCancelar)},
        {.id = QStringLiteral("F37"),
         .appliesWhen = amazonDomicile,
         .failsWhen = [](RuleContext& c) { return fieldText(c, ctl::TxtUbigeo).isEmpty(); },
         .message = text(QStringLiteral("Señale el ubigeo al que corresponde su zona.")),
         .target = to(kAmazon, ctl::CmdZona1)},
        {.id = QStringLiteral("F38"),
         .appliesWhen = amazonDomicile,
         .failsWhen = [](RuleContext& c) { return fieldText(c, ctl::TxtOfReg).isEmpty(); },
         .message = text(QStringLiteral("Ingrese la oficina registral.")),
         .target = to(kAmazon, ctl::TxtOfReg)},
        {.id = QStringLiteral("F39"),
         .appliesWhen = amazonDomicile,
         .failsWhen = [](RuleContext& c) { return fieldText(c, ctl::TxtFicha).isEmpty(); },
         .message = text(QStringLiteral("Ingrese el tomo o ficha.")),
         .target = to(kAmazon, ctl::TxtFicha)},
        {.id = QStringLiteral("F40"),
         .appliesWhen = amazonDomicile,
         .failsWhen = [](RuleContext& c) { return fieldText(c, ctl::TxtFolio).isEmpty(); },
         .message = text(QStringLiteral("Ingrese el folio.")),
         .target = to(kAmazon, ctl::TxtFolio)},
        {.id = QStringLiteral("F41"),
         .appliesWhen = amazonDomicile,
         .failsWhen = [](RuleContext& c) { return fieldText(c, ctl::TxtAsiento).isEmpty(); },
         .message = text(QStringLiteral("Ingrese el asiento.")),
         .target = to(kAmazon, ctl::TxtAsiento)},
        {.id = QStringLiteral("F42"),
         .appliesWhen = amazonDomicile,
         .failsWhen = [](RuleContext& c) { return fieldText(c, ctl::TxtActFijAmazonia).isEmpty(); },
         .message =
             text(QStringLiteral("Monto de activos fijos al 31/12/2006 ubicados en la Amazonia.")),
         .target = to(kAmazon, ctl::TxtActFijAmazonia)},
        {.id = QStringLiteral("F43"),
         .appliesWhen =
             [](RuleContext& c) { return amazonRegime(c) && !chosen(c, ctl::OptDomFiscal, 1); },
         .failsWhen = [](RuleContext& c) { return !chosen(c, ctl::OptDomFiscal, 0); },
         .message = text(
             QStringLiteral("Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y "
                            "coincide con el lugar donde tiene su administración y contabilidad.")),
         .target = to(kAmazon, ctl::CmdCancelar)},
    };
}

} // namespace

// The silent check does not make these rules: it walks the catalogue groups
// only, so the group has no silent order.
const RuleGroup& identificationTabRules() {
    // A function-local static, so the rule list is built once on the first call and every caller
    // shares the same group. The rule lambdas capture nothing, so reusing them across calls keeps
    // no state.
    static const RuleGroup group{identificationTabRuleList(), {}};
    return group;
}

} // namespace kvr::validation
