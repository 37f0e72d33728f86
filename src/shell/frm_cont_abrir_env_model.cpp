#include "frm_cont_abrir_env_model.h"

#include "chooser_errors.h"
#include "return_deletion.h"

namespace kvr {

namespace {

ReturnChooserKind sentReturns() {
    ReturnChooserKind kind;
    kind.helpContextId = FrmContAbrirEnvModel::kHelpContextId;
    kind.frameCaption = QStringLiteral("Declaraciones Enviadas");
    GridColumn correl{QStringLiteral("Correl"), QStringLiteral("Correl"), {}, {}};
    correl.visible = false;
    kind.columns = {
        {QStringLiteral("doc_id_d"), QStringLiteral("RUC"), {}, {}},
        {QStringLiteral("Nombre"), QStringLiteral("Razón Social"), {}, {}},
        {QStringLiteral("Periodo"), QStringLiteral("Periodo"), {}, {}},
        {QStringLiteral("Formulario"), QStringLiteral("Formulario"), {}, {}},
        {QStringLiteral("norden"), QStringLiteral("N. Orden"), {}, {}},
        {QStringLiteral("fec_env"), QStringLiteral("Fecha Env."), QStringLiteral("dd/mm/yyyy"), {}},
        {QStringLiteral("Control"), QStringLiteral("Control"), {}, {}},
        correl};
    kind.fields = QStringLiteral("A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, "
                                 "A.FEC_ENV, A.CONTROL, A.CORREL");
    kind.header = QStringLiteral("HCAB");
    // Two copies sent the same day: the later correlative first.
    kind.orderBy = QStringLiteral("A.DOC_ID_D ASC, A.FEC_ENV DESC, A.CORREL DESC");
    kind.opening = {QStringLiteral("Registrar número de orden"),
                    QStringLiteral("Seleccione la Declaración en la que desea registrar el número "
                                   "de orden asignado por VELKA :"),
                    QStringLiteral("&Registrar")};
    kind.removal = {QStringLiteral("Eliminar Declaraciones Enviadas"),
                    QStringLiteral("Seleccione la Declaración que desea eliminar :"),
                    QStringLiteral("&Eliminar")};
    kind.errorBox = errorTextBox;
    kind.returnData = [](const QueryTableModel& list, int row) {
        return QVariantList{trimmedField(list, row, QStringLiteral("DOC_ID_D")),
                            trimmedField(list, row, QStringLiteral("NOMBRE")), true,
                            list.value(row, QStringLiteral("CORREL")).toString(),
                            trimmedField(list, row, QStringLiteral("CONTROL"))};
    };
    kind.namedWhileOpen = true;
    kind.question = [](const QueryTableModel&, int) {
        return QStringLiteral("¿Confirma que va a eliminar la declaración seleccionada?");
    };
    kind.remove = [](Session& session, const QueryTableModel& list, int row) {
        deleteSentCopy(session.db(),
                       HistoryKey{{list.value(row, QStringLiteral("DOC_ID_D")).toString(),
                                   session.exchange.gsPeriodo, session.exchange.gsFormulario},
                                  list.value(row, QStringLiteral("CORREL")).toString()});
    };
    kind.emptyGridDisabled = true;
    return kind;
}

} // namespace

FrmContAbrirEnvModel::FrmContAbrirEnvModel(AppServices& services, Session& session,
                                           StatusPanels& panels)
    : ReturnChooserModel(services, session, panels, sentReturns(), std::nullopt) {}

} // namespace kvr
