#include "frm_ubigeo.h"

#include "ubigeo_kvr.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvr {

frmUbigeo::frmUbigeo(Session& session, Messages& messages, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUbigeo"));
    auto* layout = new QVBoxLayout(this); // the dialog owns its widgets
    control_ = new UbigeoKvr(this);
    layout->addWidget(control_);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdAccion_0"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdAccion_1"));
    buttons->addStretch();
    buttons->addWidget(aceptar);
    buttons->addWidget(cancelar);
    connect(aceptar, &QPushButton::clicked, this, &frmUbigeo::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    rules_ = std::make_unique<UbigeoDialog>(session, messages, control_->model());
    control_->model().load(*session.gdbBase);
    rules_->load();
    control_->refresh();
    setWindowTitle(rules_->caption());
}

void frmUbigeo::aceptar() {
    if (rules_->aceptar()) {
        accept();
    }
}

} // namespace kvr
