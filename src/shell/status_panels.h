#pragma once

#include <QString>
#include <functional>

namespace kvr {

// The four panels of the main window's status bar (RUC, name, period, form)
// and its mode. Any part may write them through pBarraEstado; the choosers
// and the trial-balance import read the RUC and name back.
class StatusPanels {
public:
    int ModoBarra = 0;
    QString PanelRuc;
    QString PanelRazon;
    QString PanelPeriodo;
    QString PanelFormulario;

    // Called after every change so the window can show it.
    std::function<void()> changed;

    void setRazon(const QString& text);
    void pBarraEstado(const QString& ruc, const QString& name, const QString& period,
                      const QString& form);

private:
    void notify();
};

} // namespace kvr
