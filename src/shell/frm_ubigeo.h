#pragma once

#include "ubigeo_dialog.h"

#include <QDialog>

namespace kvr {

class UbigeoKvr;

// The location dialog: the location control and Aceptar / Cancelar.
class frmUbigeo : public QDialog {
    Q_OBJECT
public:
    frmUbigeo(Session& session, Messages& messages, QWidget* parent = nullptr);
    UbigeoKvr* control() const { return control_; }
    void aceptar();

private:
    UbigeoKvr* control_ = nullptr; // owned by the dialog
    std::unique_ptr<UbigeoDialog> rules_;
};

} // namespace kvr
