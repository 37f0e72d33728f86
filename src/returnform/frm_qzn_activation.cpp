#include "frm_qzn_activation.h"

namespace kvr {

void FrmQZNActivation::Form_Click(StatusPanels& panels) {
    const FrmQZNModel& f = form();
    panels.pBarraEstado(f.sRuc, f.taxpayerName(), f.services().periodo, f.services().formulario);
}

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

QString FrmQZNActivation::Form_Activate(StatusPanels& panels) {
    const FrmQZNModel& f = form();
    QString focus;
    if (!f.AlgunCambio) {
        if (f.bHistorico && canTakeFocus(QStringLiteral("TxtNumOrdenE_0"))) {
            focus = QStringLiteral("TxtNumOrdenE_0");
        }
        panels.pBarraEstado(f.sRuc, f.taxpayerName(), f.services().periodo,
                            f.services().formulario);
    }
    if (f.iAccion == 0 && canTakeFocus(QStringLiteral("CmbRuc"))) {
        focus = QStringLiteral("CmbRuc");
    } else if (f.iAccion == 1 && canTakeFocus(QStringLiteral("TxtTelefono"))) {
        focus = QStringLiteral("TxtTelefono");
    }
    return focus;
}

} // namespace kvr
