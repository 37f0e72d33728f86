#pragma once

#include "chooser_window.h"
#include "cont_abrir_model.h"

#include <QDialog>

namespace kvr {

// The working-return chooser: the modal dialog from which the main window's
// Modify (iOpcion 1) and Delete (iOpcion 3) commands pick a working return.
// The rules live in ContAbrirModel; the dialog mirrors them.
class FrmContAbrir : public QDialog {
    Q_OBJECT
public:
    FrmContAbrir(Session& session, StatusPanels& panels, Messages& messages, int iOpcion,
                 QWidget* mainWindow, const FormRegistry& registry = formRegistry());

    ContAbrirModel& model() { return model_; }
    const ChooserWidgets& widgets() const { return widgets_; }

    // CmdOpciones(0) (and a double-click on the grid) and "&Salir".
    void accion();
    void salir();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ContAbrirModel model_;
    ChooserWidgets widgets_; // owned by the dialog
};

} // namespace kvr
