#include "cont_abrir_env_model.h"

#include "chooser_errors.h"
#include "chooser_query.h"
#include "openers.h"
#include "return_deletion.h"
#include "vb_text.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr int kRegistrar = 1;
constexpr int kEliminar = 3;

const ContAbrirEnvModel*& handingOver() {
    static const ContAbrirEnvModel* model = nullptr;
    return model;
}

} // namespace

const QString ContAbrirEnvModel::kFrameCaption = QStringLiteral("Declaraciones Enviadas");

const ContAbrirEnvModel* gfrmContAbrirEnv() {
    return handingOver();
}

ContAbrirEnvModel::ContAbrirEnvModel(Session& session, StatusPanels& panels, Messages& messages,
                                     const FormRegistry& registry)
    : session_(session), panels_(panels), messages_(messages), registry_(registry),
      giModoAlCargar_(session.giModo) {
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

QString ContAbrirEnvModel::caption() const {
    return giModoAlCargar_ == kEliminar ? QStringLiteral("Eliminar Declaraciones Enviadas")
                                        : QStringLiteral("Registrar número de orden");
}

QString ContAbrirEnvModel::prompt() const {
    return giModoAlCargar_ == kEliminar
               ? QStringLiteral("Seleccione la Declaración que desea eliminar :")
               : QStringLiteral("Seleccione la Declaración en la que desea registrar el número "
                                "de orden asignado por VELKA :");
}

QString ContAbrirEnvModel::actionCaption() const {
    return giModoAlCargar_ == kEliminar ? QStringLiteral("&Eliminar")
                                        : QStringLiteral("&Registrar");
}

bool ContAbrirEnvModel::listar() {
    try {
        // Two copies sent the same day: the later correlative first.
        const TaxpayerQuery query = chooserQuery(
            session_,
            QStringLiteral("SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, "
                           "A.FEC_ENV, A.CONTROL, A.CORREL FROM HCAB AS A, CONT AS B"),
            QStringLiteral("A.DOC_ID_D ASC, A.FEC_ENV DESC, A.CORREL DESC"));
        list_.load(*session_.gdbBase, query.sql, query.params);
    } catch (const Error& e) {
        messages_.show(errorTextBox(e));
        return false;
    }
    return true;
}

void ContAbrirEnvModel::cargar() {
    listar();
    gridEnabled_ = list_.rowCount() > 0;
}

void ContAbrirEnvModel::activar() {
    if (listar() && list_.rowCount() > 0) {
        // A position past the end (the list got shorter) takes the last row.
        list_.setCurrentRow(std::min(savedRow_, list_.rowCount() - 1));
    }
}

void ContAbrirEnvModel::rowChanged(int row) {
    if (!enabled_.value() || row < 0) {
        return;
    }
    panels_.pBarraEstado(vb::Trim(list_.value(row, QStringLiteral("DOC_ID_D")).toString()),
                         vb::Trim(list_.value(row, QStringLiteral("NOMBRE")).toString()),
                         session_.gsPeriodo, session_.gsFormulario);
}

QString ContAbrirEnvModel::nordenActual() const {
    const int row = list_.currentRow();
    return row < 0 ? QString() : list_.displayText(row, kColumnNorden);
}

void ContAbrirEnvModel::accion() {
    const int row = list_.currentRow();
    if (row < 0) {
        return; // nothing listed: no action and no question
    }
    if (session_.giModo == kRegistrar) {
        registrar(row);
    } else if (session_.giModo == kEliminar) {
        eliminar(row);
    }
}

void ContAbrirEnvModel::registrar(int row) {
    const QVariantList aDatos{vb::Trim(list_.value(row, QStringLiteral("DOC_ID_D")).toString()),
                              vb::Trim(list_.value(row, QStringLiteral("NOMBRE")).toString()), true,
                              list_.value(row, QStringLiteral("CORREL")).toString(),
                              vb::Trim(list_.value(row, QStringLiteral("CONTROL")).toString())};
    // From the hand-over until the return form has closed, however it closes:
    // the chooser is disabled and the return form can read the current row.
    struct HandOver {
        DisabledScope disabled;
        explicit HandOver(ContAbrirEnvModel& model) : disabled(model.enabled_) {
            handingOver() = &model;
        }
        ~HandOver() { handingOver() = nullptr; }
        HandOver(const HandOver&) = delete;
        HandOver& operator=(const HandOver&) = delete;
    };
    savedRow_ = row;
    try {
        const HandOver handOver(*this);
        pAbreDeclaracion(1, aDatos, registry_);
    } catch (const Error& e) {
        messages_.show(errorTextBox(e));
        return;
    }
    activar(); // the activation on coming back
}

void ContAbrirEnvModel::eliminar(int row) {
    const MessageBox question{
        QStringLiteral("¿Confirma que va a eliminar la declaración seleccionada?"), caption(),
        Buttons::YesNo, Icon::Question, 1};
    if (messages_.show(question) != Answer::Yes) {
        return;
    }
    try {
        deleteSentCopy(*session_.gdbBase, {{list_.value(row, QStringLiteral("DOC_ID_D")).toString(),
                                            session_.gsPeriodo, session_.gsFormulario},
                                           list_.value(row, QStringLiteral("CORREL")).toString()});
    } catch (const Error& e) {
        messages_.show(errorNumberBox(e));
        return; // nothing was deleted; the list stays as it was
    }
    listar();
}

void ContAbrirEnvModel::salir() {
    panels_.pBarraEstado(QString(), QString(), session_.gsPeriodo, session_.gsFormulario);
}

} // namespace kvr
