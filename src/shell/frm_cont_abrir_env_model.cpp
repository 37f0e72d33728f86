#include "frm_cont_abrir_env_model.h"

#include "chooser_errors.h"
#include "chooser_query.h"
#include "command.h"
#include "openers.h"
#include "return_deletion.h"
#include "vb_text.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr int kRegistrar = 1;
constexpr int kEliminar = 3;

} // namespace

const QString FrmContAbrirEnvModel::kFrameCaption = QStringLiteral("Declaraciones Enviadas");

FrmContAbrirEnvModel::FrmContAbrirEnvModel(AppServices& services, Session& session,
                                           StatusPanels& panels)
    : services_(services), session_(session), panels_(panels),
      giModoAlCargar_(session.exchange.giModo) {
    list_.setColumns({{QStringLiteral("doc_id_d"), QStringLiteral("RUC"), {}, {}},
                      {QStringLiteral("Nombre"), QStringLiteral("Razón Social"), {}, {}},
                      {QStringLiteral("Periodo"), QStringLiteral("Periodo"), {}, {}},
                      {QStringLiteral("Formulario"), QStringLiteral("Formulario"), {}, {}},
                      {QStringLiteral("norden"), QStringLiteral("N. Orden"), {}, {}},
                      {QStringLiteral("fec_env"),
                       QStringLiteral("Fecha Env."),
                       QStringLiteral("dd/mm/yyyy"),
                       {}},
                      {QStringLiteral("Control"), QStringLiteral("Control"), {}, {}},
                      {QStringLiteral("Correl"), QStringLiteral("Correl"), {}, {}}});
    QObject::connect(&list_, &QueryTableModel::currentRowChanged, &list_,
                     [this](int row) { rowChanged(row); });
}

QString FrmContAbrirEnvModel::caption() const {
    return giModoAlCargar_ == kEliminar ? QStringLiteral("Eliminar Declaraciones Enviadas")
                                        : QStringLiteral("Registrar número de orden");
}

QString FrmContAbrirEnvModel::prompt() const {
    return giModoAlCargar_ == kEliminar
               ? QStringLiteral("Seleccione la Declaración que desea eliminar :")
               : QStringLiteral("Seleccione la Declaración en la que desea registrar el número "
                                "de orden asignado por VELKA :");
}

QString FrmContAbrirEnvModel::actionCaption() const {
    return giModoAlCargar_ == kEliminar ? QStringLiteral("&Eliminar")
                                        : QStringLiteral("&Registrar");
}

bool FrmContAbrirEnvModel::listar() {
    try {
        // Two copies sent the same day: the later correlative first.
        const TaxpayerQuery query =
            chooserQuery(session_,
                         QStringLiteral("A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, "
                                        "A.FEC_ENV, A.CONTROL, A.CORREL"),
                         QStringLiteral("HCAB"),
                         QStringLiteral("A.DOC_ID_D ASC, A.FEC_ENV DESC, A.CORREL DESC"));
        list_.load(*session_.connection.gdbBase, query.sql, query.params);
    } catch (const Error& e) {
        services_.messages.show(errorTextBox(e));
        return false;
    }
    return true;
}

void FrmContAbrirEnvModel::cargar() {
    listar();
    gridEnabled_ = list_.rowCount() > 0;
}

void FrmContAbrirEnvModel::activar() {
    if (listar() && list_.rowCount() > 0) {
        // A position past the end (the list got shorter) takes the last row.
        list_.setCurrentRow(std::min(savedRow_, list_.rowCount() - 1));
    }
}

void FrmContAbrirEnvModel::rowChanged(int row) {
    if (!enabled_.value() || row < 0) {
        return;
    }
    panels_.pBarraEstado(vb::Trim(list_.value(row, QStringLiteral("DOC_ID_D")).toString()),
                         vb::Trim(list_.value(row, QStringLiteral("NOMBRE")).toString()),
                         session_.exchange.gsPeriodo, session_.exchange.gsFormulario);
}

QString FrmContAbrirEnvModel::nordenActual() const {
    const int row = list_.currentRow();
    return row < 0 ? QString() : list_.displayText(row, kColumnNorden);
}

void FrmContAbrirEnvModel::accion() {
    const int row = list_.currentRow();
    if (row < 0) {
        return; // nothing listed: no action and no question
    }
    if (session_.exchange.giModo == kRegistrar) {
        registrar(row);
    } else if (session_.exchange.giModo == kEliminar) {
        eliminar(row);
    }
}

void FrmContAbrirEnvModel::registrar(int row) {
    const QVariantList aDatos{vb::Trim(list_.value(row, QStringLiteral("DOC_ID_D")).toString()),
                              vb::Trim(list_.value(row, QStringLiteral("NOMBRE")).toString()), true,
                              list_.value(row, QStringLiteral("CORREL")).toString(),
                              vb::Trim(list_.value(row, QStringLiteral("CONTROL")).toString())};
    // From the hand-over until the return form has closed, however it closes:
    // the chooser is disabled and the return form can read the current row.
    savedRow_ = row;
    try {
        const DisabledScope disabled(enabled_);
        const WhileShown<const FrmContAbrirEnvModel> handOver(services_.openSentChooser, this);
        pAbreDeclaracion(services_, 1, aDatos);
    } catch (const Error& e) {
        services_.messages.show(errorTextBox(e));
        return;
    }
    activar(); // the activation on coming back
}

void FrmContAbrirEnvModel::eliminar(int row) {
    const MessageBox question{
        QStringLiteral("¿Confirma que va a eliminar la declaración seleccionada?"), caption(),
        Buttons::YesNo, Icon::Question, 1};
    if (services_.messages.show(question) != Answer::Yes) {
        return;
    }
    const HistoryKey key{{list_.value(row, QStringLiteral("DOC_ID_D")).toString(),
                          session_.exchange.gsPeriodo, session_.exchange.gsFormulario},
                         list_.value(row, QStringLiteral("CORREL")).toString()};
    if (!runCommand(
            session_.db(), [&] { deleteSentCopy(session_.db(), key); },
            [this](const Error& e) { services_.messages.show(errorTextBox(e)); })) {
        return; // nothing was deleted; the list stays as it was
    }
    listar();
}

void FrmContAbrirEnvModel::salir() {
    panels_.pBarraEstado(QString(), QString(), session_.exchange.gsPeriodo,
                         session_.exchange.gsFormulario);
}

} // namespace kvr
