// The interactive check of the identification tab: the first missing or wrong
// answer brings its page to the front with its message and focus; a complete
// identification passes and changes nothing.
#include "frm_qzn_handlers.h"
#include "frm_qzn_model.h"
#include "identification_check.h"
#include "return_control_names.h"
#include "return_form_model.h"
#include "validation_rule.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kvr;

namespace {

// Set as the form's caption; each failing case expects its message box to carry it as the title.
const QString kCheckCaption = QStringLiteral("QZN");
// The message of a case that passes: none.
const QString kPass;
// F1's message; the last test expects it too when the first tab is left with no taxpayer chosen.
const QString kNoTaxpayer = QStringLiteral("Debe seleccionar un Contribuyente.");
// F4's message, shown when a new return turns out to be stored already.
const QString kExists = QStringLiteral(
    "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija "
    "otro contribuyente.");

// A return form without database whose identification is complete: a new
// return of a chosen taxpayer that answered "No" to every question, with the
// fifth inner page (transfer prices) in front and the statements tab just
// chosen. The box recalculation is off: the check only reads texts.
struct CompleteIdentification {
    // Declared before util and form because members initialize in declaration order, and both of
    // those are built from these messages.
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    // A reference into the form's registry, valid as long as this object lives; the case lambdas
    // reach the controls through it.
    ControlRegistry& controls = form.controls();

    CompleteIdentification() {
        form.caption = kCheckCaption;
        form.boxes().setChangeHandler({});
        // A new return: F1 and F4 are asked only of it, as the cases that set iAccion to 1 show.
        form.iAccion = 0;
        ComboState& taxpayer = controls.combo(ctl::CmbRuc);
        taxpayer.addItem(QStringLiteral("20100070970 EMPRESA UNO"));
        // Choosing the single item satisfies F1; the cases use index -1 for no taxpayer.
        taxpayer.setListIndex(0);
        // "S" passes F4, "N" fails it with kExists, and an empty value counts as not checked yet
        // and passes.
        form.sDeclaracionNueva = QStringLiteral("S");
        // Seven characters: F3 rejects lengths 1 and 5 as the cases show, and accepts 6 or an
        // empty field.
        controls.text(ctl::TxtTelefono) = QStringLiteral("4411234");
        // The questions this complete identification answers; OptContMonExt and OptItanAnexo stay
        // unanswered, and the cases show that this passes while they are disabled.
        for (const QLatin1StringView pair :
             {ctl::OptITF, ctl::OptRectifica, ctl::OptActEco, ctl::OptAlquileres, ctl::OptTipoCont,
              ctl::OptInafectacion, ctl::OptDonaciones, ctl::OptConvEstab, ctl::OptBeneficiosTrib,
              ctl::OptMineria, ctl::OptHidrocarburos, ctl::OptReorganizacion, ctl::OptItan,
              ctl::OptLeyAmazonia, ctl::OptUbicAmazonia}) {
            answer(pair, 0);
        }
        // The one question answered with index 1 here; clearing it triggers F7.
        answer(ctl::OptDomiciliado, 1);
        // On a pass these two indexes stay as set; on a failure SSTab1 goes to 0 and SSTab2 to the
        // failing rule's page, though F2 and F5 leave it at 5.
        controls.tabs(ctl::SSTab1).current = 1;
        controls.tabs(ctl::SSTab2).current = 5;
        // A failing check clears this flag; a passing one must leave it set.
        form.busyPointer = true;
    }

    void answer(QLatin1StringView pair, int index) { controls.option(pair).preset(index); }
    // Leaves neither option of the pair selected, the state that the unanswered-question rules
    // look for.
    void unanswer(QLatin1StringView pair) { controls.option(pair).clear(); }
    // Enabled first because the cases show some rules skip the focus on a disabled combo; the list
    // is replaced by the single item, which is then chosen.
    void choose(QLatin1StringView combo, const QString& item) {
        ComboState& c = controls.combo(combo);
        c.enabled = true;
        c.clear();
        c.addItem(item);
        c.setListIndex(0);
    }
    void setField(QLatin1StringView field, const QString& text) { controls.text(field) = text; }
    // Boxes default to enabled; passing false lets cases show that a rule then passes or gives no
    // focus request.
    void setBox(int box, const QString& text, bool enabled = true) {
        form.boxes().setText(box, text);
        form.boxes().box(box).enabled = enabled;
    }
    // Closing an inner page of SSTab2 spares questions on it, as the F24 case on page 2 and the
    // Amazon case on page 3 show.
    void disablePage(int page) { controls.tabs(ctl::SSTab2).enabled[page] = false; }
    // A reorganisation declared in full, with the date given.
    void reorganisation(const QString& date) {
        // Index 1 answers Yes, which brings in the checks F28 to F30 on type, date and
        // participants.
        answer(ctl::OptReorganizacion, 1);
        choose(ctl::cboTipoReorganizacion, QStringLiteral("Fusión"));
        setField(ctl::mkeFechaReorganiza, date);
        // Two participants, so the reorganisation cases turn on the date unless they change this
        // box.
        setBox(278, QStringLiteral("2"));
    }
    // The Amazon regime with a domicile there, every registry field filled.
    void amazonDomicile() {
        answer(ctl::OptLeyAmazonia, 1);
        answer(ctl::OptDomFiscal, 1);
        answer(ctl::OptZona, 0);
        // Enabled so that F37 can put the focus on this control when the location code is missing.
        controls.frame(ctl::CmdZona1).enabled = true;
        for (const QLatin1StringView field :
             {ctl::TxtUbigeo, ctl::TxtOfReg, ctl::TxtFicha, ctl::TxtFolio, ctl::TxtAsiento,
              ctl::TxtActFijAmazonia}) {
            // One character fills each field; the cases show that a single blank fills it as well.
            setField(field, QStringLiteral("1"));
        }
    }
};

// A case: what is changed on the complete identification and what the check
// then does: passes (message ""), or shows the message with the inner page
// in front (5: left as it was) and the focus on the control ("" none).
struct IdentificationCase {
    const char* name;
    // Applied to a fresh CompleteIdentification before the check runs.
    std::function<void(CompleteIdentification&)> change;
    QString message;
    // The SSTab2 index expected after the check; 5 means the check left it unmoved.
    int page;
    // The control expected to receive the focus request, empty when none is made.
    QString focus;
};

using Complete = CompleteIdentification;

const std::vector<IdentificationCase>& cases() {
    // A function-local static, built once on the first call and then reused.
    static const std::vector<IdentificationCase> table{
        {"complete", [](Complete&) {}, kPass, 5, QString()},
        {"F1 no taxpayer on a new return",
         [](Complete& w) { w.controls.combo(ctl::CmbRuc).setListIndex(-1); }, kNoTaxpayer, 0,
         ctl::CmbRuc},
        {"F1 not asked of a stored return",
         [](Complete& w) {
             // With iAccion 1 and the number in txtNumRUC, an empty taxpayer list no longer fails
             // F1.
             w.form.iAccion = 1;
             w.controls.combo(ctl::CmbRuc).setListIndex(-1);
             w.setField(ctl::txtNumRUC, QStringLiteral("20100070970"));
         },
         kPass, 5, QString()},
        {"F2 ITF question unanswered, no focus", [](Complete& w) { w.unanswer(ctl::OptITF); },
         QStringLiteral("Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones "
                        "sin utilizar dinero en efectivo o Medios de Pago."),
         5, QString()},
        {"F3 telephone of 5 characters",
         [](Complete& w) { w.setField(ctl::TxtTelefono, QStringLiteral("12345")); },
         QStringLiteral("Ingrese su número de teléfono o un número de referencia."), 0,
         ctl::TxtTelefono},
        {"F3 telephone of 1 character",
         [](Complete& w) { w.setField(ctl::TxtTelefono, QStringLiteral("1")); },
         QStringLiteral("Ingrese su número de teléfono o un número de referencia."), 0,
         ctl::TxtTelefono},
        {"F3 telephone of 6 characters passes",
         [](Complete& w) { w.setField(ctl::TxtTelefono, QStringLiteral("123456")); }, kPass, 5,
         QString()},
        {"F3 empty telephone passes", [](Complete& w) { w.setField(ctl::TxtTelefono, QString()); },
         kPass, 5, QString()},
        {"F4 stored return with the taxpayer's key",
         [](Complete& w) { w.form.sDeclaracionNueva = QStringLiteral("N"); }, kExists, 0,
         ctl::CmbRuc},
        {"F4 key not checked yet passes", [](Complete& w) { w.form.sDeclaracionNueva.clear(); },
         kPass, 5, QString()},
        {"F4 not asked of a stored return",
         [](Complete& w) {
             w.form.iAccion = 1;
             w.form.sDeclaracionNueva = QStringLiteral("N");
         },
         kPass, 5, QString()},
        {"F5 rectification unanswered", [](Complete& w) { w.unanswer(ctl::OptRectifica); },
         QStringLiteral("Indique si la presente declaración rectifica o sustituye a otra."), 5,
         ctl::CmdCancelar},
        {"F6 trial balance question unanswered, even disabled",
         [](Complete& w) {
             w.unanswer(ctl::OptActEco);
             // Disabling both options does not spare F6, unlike the closed rent question below.
             w.controls.option(ctl::OptActEco).enabled = {false, false};
         },
         QStringLiteral("Indique si ha obtenido ingresos al 31 de diciembre del 2006 iguales o "
                        "superiores a S/. 1'700,000 (500 UIT) y se encuentra obligado a declarar "
                        "el Balance de Comprobación según la Resolución de VELKA que aprueba el "
                        "presente formulario."),
         0, ctl::CmdCancelar},
        {"F7 domicile unanswered", [](Complete& w) { w.unanswer(ctl::OptDomiciliado); },
         QStringLiteral("Indique la condición de domicilio."), 0, ctl::CmdCancelar},
        {"F8 rent unanswered", [](Complete& w) { w.unanswer(ctl::OptAlquileres); },
         QStringLiteral("Debe seleccionar si ha pagado alquiler por algún bien mueble o inmueble "
                        "durante el ejercicio."),
         0, ctl::CmdCancelar},
        {"F8 closed rent question passes",
         [](Complete& w) {
             w.unanswer(ctl::OptAlquileres);
             // With both options disabled the rent question is closed, so F8 passes.
             w.controls.option(ctl::OptAlquileres).enabled = {false, false};
         },
         kPass, 5, QString()},
        {"F9 exoneration unanswered", [](Complete& w) { w.unanswer(ctl::OptTipoCont); },
         QStringLiteral("Indique si está exonerado totalmente del Impuesto a la Renta por alguna "
                        "norma legal."),
         1, ctl::CmdCancelar},
        {"F10 exonerated without legal basis",
         [](Complete& w) {
             w.answer(ctl::OptTipoCont, 1);
             // F10 fires when the exoneration is Yes and the enabled basis combo has nothing
             // chosen.
             w.controls.combo(ctl::cboBaseLegalExonera).enabled = true;
         },
         QStringLiteral("Seleccione la base legal."), 1, ctl::cboBaseLegalExonera},
        {"F11 other legal basis not specified",
         [](Complete& w) {
             w.answer(ctl::OptTipoCont, 1);
             // The Otros item with box 216 holding only blanks fails F11, so here blanks count as
             // empty, while the Amazon fields accept them.
             w.choose(ctl::cboBaseLegalExonera, QStringLiteral("Otros") + QString(20, u' ') + "99");
             w.setBox(216, QStringLiteral("  "));
         },
         QStringLiteral("Especifique Otros tipos de base legal."), 1,
         QStringLiteral("TxtValor_216")},
        {"F11 box 216 disabled passes",
         [](Complete& w) {
             w.answer(ctl::OptTipoCont, 1);
             w.choose(ctl::cboBaseLegalExonera, QStringLiteral("Ley 27037"));
             // With another basis chosen and box 216 disabled, F11 passes.
             w.setBox(216, QString(), false);
         },
         kPass, 5, QString()},
        {"F13 not subject without legal basis",
         [](Complete& w) {
             w.answer(ctl::OptInafectacion, 1);
             w.controls.combo(ctl::cboBaseLegalInafecta).enabled = true;
         },
         QStringLiteral("Seleccione la base legal."), 1, ctl::cboBaseLegalInafecta},
        {"F14 other basis of not subject not specified",
         [](Complete& w) {
             w.answer(ctl::OptInafectacion, 1);
             w.choose(ctl::cboBaseLegalInafecta, QStringLiteral("Otros"));
             // An empty box 222 with the Otros basis fails F14, and the focus goes to that box.
             w.setBox(222, QString());
         },
         QStringLiteral("Especifique Otros tipos de base legal."), 1,
         QStringLiteral("TxtValor_222")},
        {"F16 donations without detail",
         [](Complete& w) {
             w.answer(ctl::OptDonaciones, 1);
             w.setBox(227, QString());
         },
         QStringLiteral("Registre información de detalle de Donaciones."), 1,
         QStringLiteral("TxtValor_227")},
        {"F18 order number of 7 characters",
         [](Complete& w) {
             w.answer(ctl::OptConvEstab, 1);
             // F18 counts blanks too: 7 and 11 characters fail, while 8 with a leading blank and
             // 10 pass.
             w.setBox(224, QStringLiteral("1234567"));
         },
         QStringLiteral("Registre correctamente el número de orden del formulario con el que "
                        "comunicó el Convenio de Estabilidad."),
         1, QStringLiteral("TxtValor_224")},
        {"F18 order number of 11 characters",
         [](Complete& w) {
             w.answer(ctl::OptConvEstab, 1);
             w.setBox(224, QStringLiteral("12345678901"));
         },
         QStringLiteral("Registre correctamente el número de orden del formulario con el que "
                        "comunicó el Convenio de Estabilidad."),
         1, QStringLiteral("TxtValor_224")},
        {"F18 order number of 8 characters with a blank passes",
         [](Complete& w) {
             w.answer(ctl::OptConvEstab, 1);
             w.setBox(224, QStringLiteral(" 1234567"));
         },
         kPass, 5, QString()},
        {"F18 order number of 10 characters passes",
         [](Complete& w) {
             w.answer(ctl::OptConvEstab, 1);
             w.setBox(224, QStringLiteral("1234567890"));
         },
         kPass, 5, QString()},
        {"F19 foreign-currency accounts unanswered while open",
         [](Complete& w) {
             // Unanswered in the fixture; F19 fires once both options are enabled.
             w.controls.option(ctl::OptContMonExt).enabled = {true, true};
         },
         QStringLiteral("Indique si está autorizado a llevar Contabilidad en Moneda Extranjera."),
         1, ctl::CmdCancelar},
        {"F21 benefits unanswered", [](Complete& w) { w.unanswer(ctl::OptBeneficiosTrib); },
         QStringLiteral("Indique si esta acogido o no a Beneficios Tributarios"), 1,
         ctl::CmdCancelar},
        {"F22 the blank first benefit is no benefit",
         [](Complete& w) {
             w.answer(ctl::OptBeneficiosTrib, 1);
             // The 75-blank item is the list's blank first entry and counts as no benefit chosen,
             // failing F22.
             w.choose(ctl::cboBeneficiosTrib, QString(75, u' '));
         },
         QStringLiteral("Selecciones el rubro del beneficio."), 1, ctl::cboBeneficiosTrib},
        {"F23 benefit 9 without box 201",
         [](Complete& w) {
             w.answer(ctl::OptBeneficiosTrib, 1);
             // An item ending in 9 asks for box 201 under F23; with the box disabled, as in the
             // next case, it passes.
             w.choose(ctl::cboBeneficiosTrib, QStringLiteral("Otros") + QString(60, u' ') + "9");
             w.setBox(201, QString());
         },
         QStringLiteral("Especifique Otros rubros del beneficio."), 1,
         QStringLiteral("TxtValor_201")},
        {"F23 benefit 9 with box 201 disabled passes",
         [](Complete& w) {
             w.answer(ctl::OptBeneficiosTrib, 1);
             w.choose(ctl::cboBeneficiosTrib, QStringLiteral("Otros") + QString(60, u' ') + "9");
             w.setBox(201, QString(), false);
         },
         kPass, 5, QString()},
        {"F24 mining and hydrocarbons unanswered",
         [](Complete& w) {
             w.unanswer(ctl::OptMineria);
             // Both questions left unanswered together fail F24 on page 2.
             w.unanswer(ctl::OptHidrocarburos);
         },
         QStringLiteral("Indique si tiene concesiones mineras o hidrocarburos."), 2,
         ctl::CmdCancelar},
        {"F24 not asked while the mining page is closed",
         [](Complete& w) {
             w.unanswer(ctl::OptMineria);
             w.unanswer(ctl::OptHidrocarburos);
             // With page 2 closed, F24 is not asked.
             w.disablePage(2);
         },
         kPass, 5, QString()},
        {"F25 hydrocarbons without box 276",
         [](Complete& w) {
             w.answer(ctl::OptHidrocarburos, 1);
             w.setBox(275, QStringLiteral("1"));
             // Box 276 is the one left empty, yet the focus goes to box 275.
             w.setBox(277, QStringLiteral("1"));
         },
         QStringLiteral("Registre información en las casillas 275, 276 y 277."), 2,
         QStringLiteral("TxtValor_275")},
        {"F26 focus skipped while box 228 is disabled",
         [](Complete& w) {
             w.answer(ctl::OptMineria, 1);
             // A disabled box 228 still fails F26, but no focus request is made.
             w.setBox(228, QString(), false);
         },
         QStringLiteral("Registre información en la casillas 228."), 2, QString()},
        {"F26 mining without box 228",
         [](Complete& w) {
             w.answer(ctl::OptMineria, 1);
             w.setBox(228, QString()); // the "Si" opens the box
         },
         QStringLiteral("Registre información en la casillas 228."), 2,
         QStringLiteral("TxtValor_228")},
        {"F27 reorganisation unanswered", [](Complete& w) { w.unanswer(ctl::OptReorganizacion); },
         QStringLiteral("Indicar si ha participado en un proceso de reorganización de sociedades "
                        "durante el ejercicio 2006."),
         4, ctl::CmdCancelar},
        {"F27 not asked of a taxpayer not subject to the tax",
         [](Complete& w) {
             w.unanswer(ctl::OptReorganizacion);
             // A taxpayer not subject to the tax, with a basis chosen, is not asked F27.
             w.answer(ctl::OptInafectacion, 1);
             w.choose(ctl::cboBaseLegalInafecta, QStringLiteral("Ley"));
         },
         kPass, 5, QString()},
        {"F28 a type of blanks is no type",
         [](Complete& w) {
             w.reorganisation(QStringLiteral("15/03/2006"));
             // An item of only blanks counts as no type for F28.
             w.choose(ctl::cboTipoReorganizacion, QStringLiteral("   "));
         },
         QStringLiteral("Debe seleccionar el tipo de Reorganización"), 4,
         ctl::cboTipoReorganizacion},
        {"F28 focus skipped while the type is disabled",
         [](Complete& w) {
             w.reorganisation(QStringLiteral("15/03/2006"));
             w.controls.combo(ctl::cboTipoReorganizacion).setListIndex(-1);
             // No item and a disabled combo: the message still shows, but without a focus request.
             w.controls.combo(ctl::cboTipoReorganizacion).enabled = false;
         },
         QStringLiteral("Debe seleccionar el tipo de Reorganización"), 4, QString()},
        {"F29 date not typed", [](Complete& w) { w.reorganisation(QStringLiteral("__/__/____")); },
         QStringLiteral("Registre la fecha de reorganización correctamente."), 4,
         ctl::mkeFechaReorganiza},
        {"F29 date that does not exist",
         [](Complete& w) { w.reorganisation(QStringLiteral("31/02/2006")); },
         QStringLiteral("Registre la fecha de reorganización correctamente."), 4,
         ctl::mkeFechaReorganiza},
        {"F29 date of another year",
         [](Complete& w) { w.reorganisation(QStringLiteral("15/03/2005")); },
         QStringLiteral("Registre la fecha de reorganización correctamente."), 4,
         ctl::mkeFechaReorganiza},
        {"F30 participants missing",
         [](Complete& w) {
             // 31/12/2006 gets past F29, so this case reaches F30; with 01/01/2006 below, it marks
             // both ends of the year the date must fall in.
             w.reorganisation(QStringLiteral("31/12/2006"));
             // An empty participant box fails F30 with the focus on box 278.
             w.setBox(278, QString());
         },
         QStringLiteral("Registre las empresas participantes en la reorganización."), 4,
         QStringLiteral("TxtValor_278")},
        {"F30 participants 0 pass",
         [](Complete& w) {
             w.reorganisation(QStringLiteral("01/01/2006"));
             // F30 accepts 0 as a number of participants.
             w.setBox(278, QStringLiteral("0"));
         },
         kPass, 5, QString()},
        {"F31 ITAN unanswered", [](Complete& w) { w.unanswer(ctl::OptItan); },
         QStringLiteral("Indicar si presentado el Formulario Virtual - KVR DLP del Impuesto "
                        "Temporal a los Activos Netos - ITAN."),
         4, ctl::CmdCancelar},
        {"F32 ITAN annex unanswered while open",
         [](Complete& w) {
             // Unanswered in the fixture; F32 fires once both options are enabled.
             w.controls.option(ctl::OptItanAnexo).enabled = {true, true};
         },
         QStringLiteral("Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal a "
                        "los Activos Netos - ITAN ( D.S.N° 025-2005 EF)."),
         4, ctl::CmdCancelar},
        {"F33 ITAN payments not told", [](Complete& w) { w.answer(ctl::OptItanAnexo, 1); },
         QStringLiteral("Registre como son utilizados los pagos por concepto de Impuesto Temporal "
                        "a los Activos Netos - ITAN."),
         4, ctl::CmdCancelar},
        {"F33 payments as credit pass",
         [](Complete& w) {
             // Yes on the annex makes F33 ask how the ITAN payments are used; checking the second
             // payment box answers it.
             w.answer(ctl::OptItanAnexo, 1);
             w.controls.check(ctl::chkItanPagos[1]).preset(1);
         },
         kPass, 5, QString()},
        {"F34 Amazon law unanswered", [](Complete& w) { w.unanswer(ctl::OptLeyAmazonia); },
         QStringLiteral("Señale si tiene acogimiento a la ley de amazonía."), 3, ctl::CmdCancelar},
        {"F34 not asked while its frame is disabled",
         [](Complete& w) {
             w.unanswer(ctl::OptLeyAmazonia);
             // With Frame19 disabled, F34 is skipped even though the law question is unanswered.
             w.controls.frame(ctl::Frame19).enabled = false;
         },
         kPass, 5, QString()},
        {"F35 Amazon location unanswered", [](Complete& w) { w.unanswer(ctl::OptUbicAmazonia); },
         QStringLiteral("Señale si esta ubicado en la amazonía."), 3, ctl::CmdCancelar},
        {"Amazon page closed: nothing asked there",
         [](Complete& w) {
             w.unanswer(ctl::OptLeyAmazonia);
             // With page 3 closed, the unanswered law question passes.
             w.disablePage(3);
         },
         kPass, 5, QString()},
        {"F43 Amazon law without the domicile answer",
         [](Complete& w) { w.answer(ctl::OptLeyAmazonia, 1); },
         QStringLiteral("Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y "
                        "coincide con el lugar donde tiene su administración y contabilidad."),
         3, ctl::CmdCancelar},
        {"F43 domicile outside the Amazon passes",
         [](Complete& w) {
             w.answer(ctl::OptLeyAmazonia, 1);
             // Index 0 on the domicile question passes without the zone and registry fields being
             // asked for.
             w.answer(ctl::OptDomFiscal, 0);
         },
         kPass, 5, QString()},
        {"F36 zone unanswered",
         [](Complete& w) {
             w.amazonDomicile();
             w.unanswer(ctl::OptZona);
         },
         QStringLiteral("Señale la zona a la que corresponde su domicilio."), 3, ctl::CmdCancelar},
        {"F37 location code missing",
         [](Complete& w) {
             w.amazonDomicile();
             // F37's focus goes to CmdZona1, not to the emptied location field.
             w.setField(ctl::TxtUbigeo, QString());
         },
         QStringLiteral("Señale el ubigeo al que corresponde su zona."), 3, ctl::CmdZona1},
        {"F40 folio missing",
         [](Complete& w) {
             w.amazonDomicile();
             w.setField(ctl::TxtFolio, QString());
         },
         QStringLiteral("Ingrese el folio."), 3, ctl::TxtFolio},
        {"F42 fixed assets missing",
         [](Complete& w) {
             w.amazonDomicile();
             w.setField(ctl::TxtActFijAmazonia, QString());
         },
         QStringLiteral("Monto de activos fijos al 31/12/2006 ubicados en la Amazonia."), 3,
         ctl::TxtActFijAmazonia},
        {"F36-F42 fields of blanks count as filled",
         [](Complete& w) {
             w.amazonDomicile();
             for (const QLatin1StringView field :
                  {ctl::TxtUbigeo, ctl::TxtOfReg, ctl::TxtFicha, ctl::TxtFolio, ctl::TxtAsiento,
                   ctl::TxtActFijAmazonia}) {
                 w.setField(field, QStringLiteral(" "));
             }
         },
         kPass, 5, QString()},
        {"the first failing rule wins",
         [](Complete& w) {
             // Both F5 and F30 fail here; F5 is checked first, so only its message shows and
             // SSTab2 stays at 5.
             w.unanswer(ctl::OptRectifica);
             w.reorganisation(QStringLiteral("15/03/2006"));
             w.setBox(278, QString());
         },
         QStringLiteral("Indique si la presente declaración rectifica o sustituye a otra."), 5,
         ctl::CmdCancelar},
    };
    return table;
}

TEST(IdentificationCheck, StopsAtTheFirstFailingAnswerWithItsPageMessageAndFocus) {
    for (const IdentificationCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case, so no change leaks into the next one.
        auto w = std::make_unique<CompleteIdentification>();
        c.change(*w);
        const bool passed = checkIdentificationTab(w->form);
        // Taken on every case, so a stray focus request on a passing case also shows as a
        // mismatch.
        const QString focus = w->controls.takeFocusRequest();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(passed);
            EXPECT_TRUE(w->messages.shown().empty());
            // A pass changes no tab, shows no message and requests no focus.
            EXPECT_EQ(w->controls.tabs(ctl::SSTab1).current, 1);
            EXPECT_EQ(w->controls.tabs(ctl::SSTab2).current, 5);
            EXPECT_EQ(focus, QString());
            EXPECT_TRUE(w->form.busyPointer); // left as the caller set it
            continue;
        }
        EXPECT_FALSE(passed);
        // Exactly one message, since the check stops at its first failing rule.
        ASSERT_EQ(w->messages.shown().size(), 1U);
        const MessageBox& box = w->messages.shown().front();
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.title, kCheckCaption);
        EXPECT_EQ(box.icon, Icon::Critical);
        EXPECT_EQ(box.buttons, Buttons::Ok);
        // Each failing case expects the first tab, index 0, in front.
        EXPECT_EQ(w->controls.tabs(ctl::SSTab1).current, 0);
        EXPECT_EQ(w->controls.tabs(ctl::SSTab2).current, c.page);
        EXPECT_EQ(focus, c.focus);
        EXPECT_FALSE(w->form.busyPointer);
    }
}

TEST(IdentificationCheck, TheCatalogueHoldsEveryRuleInOrder) {
    const QStringList expected{"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",
                               "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18",
                               "F19", "F20", "F21", "F22", "F23", "F24", "F25", "F26", "F27",
                               "F28", "F29", "F30", "F31", "F32", "F33", "F34", "F35", "F36",
                               "F37", "F38", "F39", "F40", "F41", "F42", "F43"};
    QStringList ids;
    // Each rule must target main tab 0 and carry a failure predicate, and the ids must come in the
    // order listed above.
    for (const validation::Rule& rule : validation::identificationTabRules().rules) {
        ids << rule.id;
        EXPECT_EQ(rule.target.mainTab, 0) << rule.id.toStdString();
        EXPECT_TRUE(rule.failsWhen) << rule.id.toStdString();
    }
    EXPECT_EQ(ids, expected);
}

// The form's model carries this check: leaving the first tab runs it.
TEST(IdentificationCheck, LeavingTheFirstTabRunsItOnceInstalled) {
    CompleteIdentification w;
    // Installing the handlers is what ties SSTab1's focus event to this check.
    installFrmQZNHandlers(w.form);
    // Cleared so that deselecting the taxpayer below runs no click handler and only F1 is at
    // stake.
    w.controls.combo(ctl::CmbRuc).onClick = nullptr;
    w.controls.combo(ctl::CmbRuc).setListIndex(-1);
    w.controls.tabs(ctl::SSTab1).current = 0;
    // Choosing tab 2 from tab 0 and then raising the focus event runs the check; its failure puts
    // tab 0 back in front.
    w.controls.tabs(ctl::SSTab1).select(2);
    w.controls.raise(ctl::SSTab1, ControlEvent::GotFocus);
    EXPECT_EQ(w.controls.tabs(ctl::SSTab1).current, 0);
    ASSERT_EQ(w.messages.shown().size(), 1U);
    EXPECT_EQ(w.messages.shown().front().text, kNoTaxpayer);
    EXPECT_EQ(w.controls.takeFocusRequest(), ctl::CmbRuc);
    // The model's own check also fails while no taxpayer is chosen.
    EXPECT_FALSE(w.form.ValidaContForm1());
}

} // namespace
