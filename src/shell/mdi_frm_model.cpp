#include "mdi_frm_model.h"

namespace kvr {

const QString MDIFrmModel::kCaption = QStringLiteral(
    "QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF - v 1.0");

bool MDIFrmModel::load(Messages& messages, const QString& iniPath, const db::OpenOptions& options) {
    session_.exchange.gsFormulario = QStringLiteral("0QZN");
    session_.exchange.gsPeriodo = QStringLiteral("2006");
    const QString failureTitle = QStringLiteral("Error al ejecutar el módulo");
    // The working tables live in the database: one declaro at a time works in it.
    if (!openInstallation(session_, messages, iniPath, failureTitle, options) ||
        !reserveDatabase(session_, messages, failureTitle)) {
        return false;
    }
    session_.config.gsHelpFile = session_.config.gsSysPath + QStringLiteral("0QZN/declaro.html");
    panels_.pBarraEstado(QString(), QString(), session_.exchange.gsPeriodo,
                         session_.exchange.gsFormulario);
    return true;
}

void MDIFrmModel::nueva() {
    clearName();
    session_.exchange.giModo = 0;
    openers_.pAbreDeclaracion(0, {});
}

void MDIFrmModel::modificar() {
    clearName();
    session_.exchange.giModo = 1;
    openers_.abreContAbrir(1);
}

void MDIFrmModel::eliminar() {
    clearName();
    openers_.abreContAbrir(3); // giModo stays as the last command left it
}

void MDIFrmModel::imprimir() {
    clearName();
    session_.exchange.gbDeclEnviada = false;
    openers_.pAbreTipoImpresion(false);
}

void MDIFrmModel::registrarNumeroOrden() {
    clearName();
    session_.exchange.giModo = 1;
    openers_.abreContAbrirEnv();
}

void MDIFrmModel::eliminarEnviada() {
    clearName();
    session_.exchange.giModo = 3;
    openers_.abreContAbrirEnv();
}

void MDIFrmModel::imprimirEnviadas() {
    clearName();
    session_.exchange.gbDeclEnviada = true;
    openers_.pAbreTipoImpresion(true);
}

void MDIFrmModel::bancos() {
    clearName();
    session_.exchange.giModo = 1;
    openers_.abreConsultas();
}

void MDIFrmModel::paises() {
    clearName();
    session_.exchange.giModo = 2;
    openers_.abreConsultas();
}

void MDIFrmModel::uit() {
    clearName();
    session_.exchange.giModo = 3;
    openers_.abreConsultas();
}

void MDIFrmModel::contenido() {
    clearName();
    openers_.mostrarAyuda(session_.config.gsHelpFile);
}

void MDIFrmModel::acercade() {
    openers_.abreAcercade(); // the name panel keeps its text
}

void MDIFrmModel::pointerOverBackground() {
    clearName();
}

void MDIFrmModel::pointerOverToolbar(int button) {
    switch (button) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
        return;
    default:
        clearName();
    }
}

void MDIFrmModel::release() {
    session_.connection.gdbBase.reset();
    session_.connection.lock.reset();
}

} // namespace kvr
