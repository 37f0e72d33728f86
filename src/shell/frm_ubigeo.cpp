#include "frm_ubigeo.h"

#include "app_services.h"
#include "button_row.h"
#include "dialog_owner.h"
#include "ubigeo_kvr.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvr {

namespace {

const FormProtocol& locationProtocol() {
    static const FormProtocol protocol;
    return protocol;
}

} // namespace

frmUbigeo::frmUbigeo(Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), DetailForm(locationProtocol()) {
    setObjectName(QStringLiteral("frmUbigeo"));
    auto* layout = new QVBoxLayout(this); // the dialog owns its widgets
    control_ = new UbigeoKvr(this);
    layout->addWidget(control_);
    addButtonRow(
        layout, this,
        {{QStringLiteral("&Aceptar"), QStringLiteral("cmdAccion_0"), [this] { aceptar(); }},
         {QStringLiteral("&Cancelar"), QStringLiteral("cmdAccion_1"), [this] { reject(); }}});

    rules_ = std::make_unique<FrmUbigeoModel>(session, messages, control_->model());
    control_->model().load(*session.connection.gdbBase);
    rules_->load();
    control_->refresh();
    setWindowTitle(rules_->caption());
}

void frmUbigeo::aceptar() {
    if (rules_->aceptar()) {
        accept();
    }
}

void registerLocationDialog(AppServices& services, Session& session) {
    services.forms.add(QStringLiteral("frmUbigeo"), locationProtocol(), [&services, &session] {
        return std::make_unique<frmUbigeo>(session, services.messages, dialogOwner(services));
    });
}

} // namespace kvr
