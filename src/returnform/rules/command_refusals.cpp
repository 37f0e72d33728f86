/*
 * Holds the refusal that the save and Validate commands share, and the three checks a new return
 * must pass. newReturnIsComplete calls refuseCommand at the first check that fails. The user then
 * sees one message with the relevant tab and control, and the caller gets false.
 */
#include "command_refusals.h"

#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "vb_text.h"

namespace kvr {

void refuseCommand(FrmQZNModel& form, int mainTab, const QString& message, const QString& focus) {
    form.busyPointer = false;
    form.controls().tabs(ctl::SSTab1).current = mainTab;
    form.services().messages->critical(message, form.caption);
    if (!focus.isEmpty()) {
        form.controls().requestFocus(focus);
    }
}

bool newReturnIsComplete(FrmQZNModel& form) {
    const ControlRegistry& controls = form.controls();
    // The taxpayer number is the combo's first 11 characters. If those characters are all blanks,
    // they trim to an empty string and count as no taxpayer chosen.
    if (vb::Trim(vb::Left(controls.combo(ctl::CmbRuc).text(), 11)).isEmpty()) {
        refuseCommand(form, kIdentificationTab,
                      QStringLiteral("Debe seleccionar un Contribuyente."), ctl::CmbRuc);
        return false;
    }
    // A value below zero is read as the ITF question left unanswered. Because no control name is
    // passed, the focus stays where it was.
    if (controls.option(ctl::OptITF).value() < 0) {
        refuseCommand(form, kIdentificationTab,
                      QStringLiteral("Debe contestar si ha efectuado el pago de mas del 15% de "
                                     "sus obligaciones sin utilizar dinero en efectivo o Medios "
                                     "de Pago."));
        return false;
    }
    // The marker "N" stands for a return already stored under the chosen key. The focus goes back
    // to the taxpayer combo so that another one can be picked.
    if (form.sDeclaracionNueva == u"N") {
        refuseCommand(form, kIdentificationTab,
                      QStringLiteral("La declaración que desea registrar ya existe, elija la "
                                     "opción modificar declaración o elija otro contribuyente."),
                      ctl::CmbRuc);
        return false;
    }
    return true;
}

} // namespace kvr
