#include "frm_cont_abrir_model.h"

#include "chooser_errors.h"
#include "return_deletion.h"

namespace kvr {

namespace {

const ReturnChooserKind kWorkingReturns{
    .helpContextId = FrmContAbrirModel::kHelpContextId,
    .frameCaption = QStringLiteral("Declaraciones Registradas"),
    .header = QStringLiteral("CAB"),
    .columns = {{QStringLiteral("Estado"), QString(), {}, {}}},
    .fields = QStringLiteral("A.ESTADO"),
    .thenBy = {},
    .opening = {QStringLiteral("Modificar Declaraciones"),
                QStringLiteral("Seleccione la Declaración que desea modificar :"),
                QStringLiteral("&Modificar")},
    .removalCaption = QStringLiteral("Eliminar Declaraciones"),
    .errorBox = errorNumberBox,
    .returnData =
        [](const QueryTableModel& list, int row) {
            return QVariantList{trimmedField(list, row, QStringLiteral("DOC_ID_D")),
                                trimmedField(list, row, QStringLiteral("NOMBRE")), false};
        },
    .namedWhileOpen = false,
    .question =
        [](const QueryTableModel& list, int row) {
            return QStringLiteral("¿Confirma que va a eliminar la declaración de\r\n\r\n") +
                   trimmedField(list, row, QStringLiteral("NOMBRE")) + u'?';
        },
    .remove =
        [](Session& session, const QueryTableModel& list, int row) {
            deleteWorkingReturn(
                session.db(),
                DeclarationKey{list.value(row, QStringLiteral("DOC_ID_D")).toString(),
                               session.exchange.gsPeriodo, session.exchange.gsFormulario});
        },
    .emptyGridDisabled = false};

} // namespace

FrmContAbrirModel::EstadoPicture FrmContAbrirModel::estadoPicture(const QVariant& estado) {
    if (estado.isNull()) {
        return EstadoPicture::Text;
    }
    const QString value = estado.toString();
    if (value == u"0") {
        return EstadoPicture::CheckMark;
    }
    if (value == u"1") {
        return EstadoPicture::Diskette;
    }
    if (value == u"9") {
        return EstadoPicture::Cross;
    }
    return EstadoPicture::Text;
}

FrmContAbrirModel::FrmContAbrirModel(AppServices& services, Session& session, StatusPanels& panels,
                                     int iOpcion)
    : ReturnChooserModel(services, session, panels, kWorkingReturns, iOpcion) {}

} // namespace kvr
