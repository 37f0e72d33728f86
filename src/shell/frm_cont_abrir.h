#pragma once

#include "frm_cont_abrir_model.h"
#include "return_chooser_window.h"

namespace kvr {

// The working-return chooser: the dialog from which the main window's Modify
// (iOpcion 1) and Delete (iOpcion 3) commands pick a working return, its
// status column shown as a picture where its value has one.
class FrmContAbrir : public ReturnChooserWindow {
public:
    FrmContAbrir(AppServices& services, Session& session, StatusPanels& panels, int iOpcion,
                 QWidget* mainWindow);

    FrmContAbrirModel& model() {
        return static_cast<FrmContAbrirModel&>(ReturnChooserWindow::model());
    }
};

} // namespace kvr
