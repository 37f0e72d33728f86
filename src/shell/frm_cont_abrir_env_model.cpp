#include "frm_cont_abrir_env_model.h"

#include "chooser_errors.h"
#include "return_deletion.h"

namespace kvr {

namespace {

const ReturnChooserKind kSentReturns{
    .helpContextId = FrmContAbrirEnvModel::kHelpContextId,
    .frameCaption = QStringLiteral("Declaraciones Enviadas"),
    .header = QStringLiteral("HCAB"),
    .columns = {{QStringLiteral("norden"), QStringLiteral("N. Orden"), {}, {}},
                {QStringLiteral("fec_env"),
                 QStringLiteral("Fecha Env."),
                 QStringLiteral("dd/mm/yyyy"),
                 {}},
                {QStringLiteral("Control"), QStringLiteral("Control"), {}, {}},
                {QStringLiteral("Correl"), QStringLiteral("Correl"), {}, {}, false}},
    .fields = QStringLiteral("A.NORDEN, A.FEC_ENV, A.CONTROL, A.CORREL"),
    // Two copies sent the same day: the later correlative first.
    .thenBy = QStringLiteral("A.FEC_ENV DESC, A.CORREL DESC"),
    .opening = {QStringLiteral("Registrar número de orden"),
                QStringLiteral("Seleccione la Declaración en la que desea registrar el número "
                               "de orden asignado por VELKA :"),
                QStringLiteral("&Registrar")},
    .removalCaption = QStringLiteral("Eliminar Declaraciones Enviadas"),
    .errorBox = errorTextBox,
    .returnData =
        [](const QueryTableModel& list, int row) {
            return QVariantList{trimmedField(list, row, QStringLiteral("DOC_ID_D")),
                                trimmedField(list, row, QStringLiteral("NOMBRE")), true,
                                list.value(row, QStringLiteral("CORREL")).toString(),
                                trimmedField(list, row, QStringLiteral("CONTROL"))};
        },
    .namedWhileOpen = true,
    .question =
        [](const QueryTableModel&, int) {
            return QStringLiteral("¿Confirma que va a eliminar la declaración seleccionada?");
        },
    .remove =
        [](Session& session, const QueryTableModel& list, int row) {
            deleteSentCopy(session.db(),
                           HistoryKey{{list.value(row, QStringLiteral("DOC_ID_D")).toString(),
                                       session.exchange.gsPeriodo, session.exchange.gsFormulario},
                                      list.value(row, QStringLiteral("CORREL")).toString()});
        },
    .emptyGridDisabled = true};

} // namespace

FrmContAbrirEnvModel::FrmContAbrirEnvModel(AppServices& services, Session& session,
                                           StatusPanels& panels)
    : ReturnChooserModel(services, session, panels, kSentReturns, std::nullopt) {}

} // namespace kvr
