#pragma once

#include "chooser_window.h"
#include "frm_cont_abrir_model.h"

#include <QDialog>

namespace kvr {

// The working-return chooser: the modal dialog from which the main window's
// Modify (iOpcion 1) and Delete (iOpcion 3) commands pick a working return.
// The rules live in FrmContAbrirModel; the dialog mirrors them.
class FrmContAbrir : public QDialog {
    Q_OBJECT
public:
    FrmContAbrir(AppServices& services, Session& session, StatusPanels& panels, int iOpcion,
                 QWidget* mainWindow);

    FrmContAbrirModel& model() { return model_; }
    const ChooserWidgets& widgets() const { return widgets_; }

    // CmdOpciones(0) (and a double-click on the grid) and "&Salir".
    void accion();
    void salir();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FrmContAbrirModel model_;
    ChooserWidgets widgets_; // owned by the dialog
};

} // namespace kvr
