#include "main_window_model.h"

namespace kvr {

const QString MainWindowModel::kCaption = QStringLiteral(
    "QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF - v 1.0");

bool MainWindowModel::load(Messages& messages, const QString& iniPath,
                           const db::OpenOptions& options) {
    session_.gsFormulario = QStringLiteral("0QZN");
    session_.gsPeriodo = QStringLiteral("2006");
    if (!pLeeConfiguracion(session_, iniPath)) {
        messages.show(MessageBox{
            QStringLiteral("No se encuentra la carpeta del KVR indicada en NOVRA.INI: \"%1\"")
                .arg(session_.gsSysPath),
            QStringLiteral("Error al ejecutar el módulo"), Buttons::Ok, Icon::Critical, 0});
        return false;
    }
    if (!pAbreBase(session_, messages, iniPath, options)) {
        return false;
    }
    session_.gsHelpFile = session_.gsSysPath + QStringLiteral("0QZN/declaro.html");
    panels_.pBarraEstado(QString(), QString(), session_.gsPeriodo, session_.gsFormulario);
    return true;
}

void MainWindowModel::nueva() {
    clearName();
    session_.giModo = 0;
    openers_.pAbreDeclaracion(0, {});
}

void MainWindowModel::modificar() {
    clearName();
    session_.giModo = 1;
    openers_.abreContAbrir(1);
}

void MainWindowModel::eliminar() {
    clearName();
    openers_.abreContAbrir(3); // giModo stays as the last command left it
}

void MainWindowModel::imprimir() {
    clearName();
    session_.gbDeclEnviada = false;
    openers_.pAbreTipoImpresion(false);
}

void MainWindowModel::registrarNumeroOrden() {
    clearName();
    session_.giModo = 1;
    openers_.abreContAbrirEnv();
}

void MainWindowModel::eliminarEnviada() {
    clearName();
    session_.giModo = 3;
    openers_.abreContAbrirEnv();
}

void MainWindowModel::imprimirEnviadas() {
    clearName();
    session_.gbDeclEnviada = true;
    openers_.pAbreTipoImpresion(true);
}

void MainWindowModel::bancos() {
    clearName();
    session_.giModo = 1;
    openers_.abreConsultas();
}

void MainWindowModel::paises() {
    clearName();
    session_.giModo = 2;
    openers_.abreConsultas();
}

void MainWindowModel::uit() {
    clearName();
    session_.giModo = 3;
    openers_.abreConsultas();
}

void MainWindowModel::contenido() {
    clearName();
    openers_.mostrarAyuda(session_.gsHelpFile);
}

void MainWindowModel::acercade() {
    openers_.abreAcercade(); // the name panel keeps its text
}

void MainWindowModel::pointerOverBackground() {
    clearName();
}

void MainWindowModel::pointerOverToolbar(int button) {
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

void MainWindowModel::release() {
    session_.gdbBase.reset();
    session_.goUtilitarios.reset();
}

} // namespace kvr
