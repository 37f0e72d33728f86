#include "ubigeo_dialog.h"

#include "param_lookups.h"

namespace kvr {

void UbigeoDialog::load() {
    QString mask;
    if (session_.gsModoUbigeo == u"1") {
        mask = QStringLiteral("1000000000");
    } else if (session_.gsModoUbigeo == u"2") {
        mask = QStringLiteral("0100000000");
    }
    if (!mask.isEmpty()) {
        control_.Mascara2 = mask;
        control_.Mascara1 = mask;
        control_.Seleccion2 = QStringLiteral("A");
        control_.Seleccion1 = QStringLiteral("A");
    }
    if (!session_.gsUbigeo.isEmpty()) {
        control_.setCodUbigeo(session_.gsUbigeo);
    }
}

bool UbigeoDialog::aceptar() {
    const QString picked = control_.CodUbigeo();
    if (!picked.isEmpty()) {
        session_.gsUbigeo = picked;
        return true;
    }
    messages_.show(MessageBox{fMensajeError(*session_.gdbBase, 39), caption(), Buttons::Ok,
                              Icon::Critical, 0});
    return false;
}

} // namespace kvr
