#pragma once

#include "detail_form.h"
#include "frm_ubigeo_model.h"

#include <QDialog>

namespace kvr {

class UbigeoKvr;

class AppServices;

// The location dialog: the location control and Aceptar / Cancelar. Opened
// by name, it takes no members: it starts from the session's gsUbigeo and
// leaves the accepted code there.
class frmUbigeo : public QDialog, public DetailForm {
    Q_OBJECT
public:
    frmUbigeo(Session& session, Messages& messages, QWidget* parent = nullptr);
    UbigeoKvr* control() const { return control_; }
    void aceptar();
    void showModal() override { exec(); }

private:
    UbigeoKvr* control_ = nullptr; // owned by the dialog
    std::unique_ptr<FrmUbigeoModel> rules_;
};

// Registers the location dialog ("frmUbigeo") in the services' registry of dialogs.
void registerLocationDialog(AppServices& services, Session& session);

} // namespace kvr
