#include "status_panels.h"

namespace kvr {

void StatusPanels::notify() {
    if (changed) {
        changed();
    }
}

void StatusPanels::setRazon(const QString& text) {
    PanelRazon = text;
    notify();
}

void StatusPanels::pBarraEstado(const QString& ruc, const QString& name, const QString& period,
                                const QString& form) {
    ModoBarra = 1;
    PanelRuc = ruc;
    PanelRazon = name;
    PanelPeriodo = period;
    PanelFormulario = form;
    notify();
}

} // namespace kvr
