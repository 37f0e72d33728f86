#pragma once

#include "frm_cont_abrir_env_model.h"
#include "return_chooser_window.h"

namespace kvr {

// The sent-return chooser: the dialog from which the main window's commands
// on sent returns pick one sent copy, by giModo (1 register the order
// number, 3 delete).
class FrmContAbrirEnv : public ReturnChooserWindow {
public:
    FrmContAbrirEnv(AppServices& services, Session& session, StatusPanels& panels,
                    QWidget* mainWindow);

    FrmContAbrirEnvModel& model() {
        return static_cast<FrmContAbrirEnvModel&>(ReturnChooserWindow::model());
    }
};

} // namespace kvr
