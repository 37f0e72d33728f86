/*
 * Rewrites the status bar through showReturn whenever the return form is clicked, focused or
 * activated, and on activation also chooses the control to take the focus and restores the
 * location code.
 */
#include "frm_qzn_activation.h"

#include "return_control_names.h"

namespace kvr {

void FrmQZNActivation::showReturn(StatusPanels& panels) const {
    const FrmQZNModel& f = form();
    panels.pBarraEstado(f.sRuc, f.taxpayerName(), f.services().periodo, f.services().formulario);
}

void FrmQZNActivation::Form_Click(StatusPanels& panels) {
    showReturn(panels);
}

void FrmQZNActivation::Form_GotFocus(StatusPanels& panels) {
    showReturn(panels);
}

// An unknown name is never focusable; a combo box is judged by its combo state, any other control
// by its field state.
bool FrmQZNActivation::canTakeFocus(const QString& name) const {
    const ControlRegistry& controls = form().controls();
    const ControlDef* def = controls.definition(name);
    if (!def) {
        return false;
    }
    if (def->kind == ControlKind::ComboBox) {
        const ComboState& combo = controls.combo(name);
        return combo.enabled && combo.visible;
    }
    const Box& field = controls.field(name);
    return field.enabled && field.visible;
}

QString FrmQZNActivation::Form_Activate(StatusPanels& panels, const QString& gsUbigeo) {
    FrmQZNModel& f = form();
    f.controls().tabs(ctl::SSTab2).enabled[5] = false;
    QString focus;
    if (!f.AlgunCambio) {
        if (f.bHistorico && canTakeFocus(ctl::TxtNumOrdenE[0])) {
            focus = ctl::TxtNumOrdenE[0];
        }
        showReturn(panels);
    }
    // Checked after the order number, so with iAccion 0 or 1 a focusable taxpayer list or
    // telephone replaces that choice.
    if (f.iAccion == 0 && canTakeFocus(ctl::CmbRuc)) {
        focus = ctl::CmbRuc;
    } else if (f.iAccion == 1 && canTakeFocus(ctl::TxtTelefono)) {
        focus = ctl::TxtTelefono;
    }
    f.controls().setFieldText(ctl::TxtUbigeo, gsUbigeo);
    return focus;
}

} // namespace kvr
