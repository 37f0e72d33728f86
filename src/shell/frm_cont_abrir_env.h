#pragma once

#include "chooser_window.h"
#include "frm_cont_abrir_env_model.h"

#include <QDialog>

namespace kvr {

// The sent-return chooser: the modal dialog from which the main window's
// commands on sent returns pick one sent copy, by giModo (1 register the
// order number, 3 delete). The rules live in FrmContAbrirEnvModel; the dialog
// mirrors them.
class FrmContAbrirEnv : public QDialog {
    Q_OBJECT
public:
    FrmContAbrirEnv(AppServices& services, Session& session, StatusPanels& panels,
                    QWidget* mainWindow);

    FrmContAbrirEnvModel& model() { return model_; }
    const ChooserWidgets& widgets() const { return widgets_; }

    // CmdOpciones(0) (and a double-click on the grid) and "&Salir".
    void accion();
    void salir();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FrmContAbrirEnvModel model_;
    ChooserWidgets widgets_; // owned by the dialog
};

} // namespace kvr
