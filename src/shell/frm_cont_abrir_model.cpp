#include "frm_cont_abrir_model.h"

#include "chooser_errors.h"
#include "return_deletion.h"

namespace kvr {

namespace {

ReturnChooserKind workingReturns() {
    ReturnChooserKind kind;
    kind.helpContextId = FrmContAbrirModel::kHelpContextId;
    kind.frameCaption = QStringLiteral("Declaraciones Registradas");
    kind.columns = {{QStringLiteral("Doc_id_d"), QStringLiteral("RUC"), {}, {}},
                    {QStringLiteral("Nombre"), QStringLiteral("Razón Social"), {}, {}},
                    {QStringLiteral("Periodo"), QStringLiteral("Periodo"), {}, {}},
                    {QStringLiteral("Formulario"), QStringLiteral("Formulario"), {}, {}},
                    {QStringLiteral("Estado"), QString(), {}, {}}};
    kind.fields = QStringLiteral("A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.ESTADO");
    kind.header = QStringLiteral("CAB");
    kind.orderBy = QStringLiteral("A.DOC_ID_D ASC");
    kind.opening = {QStringLiteral("Modificar Declaraciones"),
                    QStringLiteral("Seleccione la Declaración que desea modificar :"),
                    QStringLiteral("&Modificar")};
    kind.removal = {QStringLiteral("Eliminar Declaraciones"),
                    QStringLiteral("Seleccione la Declaración que desea eliminar :"),
                    QStringLiteral("&Eliminar")};
    kind.errorBox = errorNumberBox;
    kind.returnData = [](const QueryTableModel& list, int row) {
        return QVariantList{trimmedField(list, row, QStringLiteral("DOC_ID_D")),
                            trimmedField(list, row, QStringLiteral("NOMBRE")), false};
    };
    kind.question = [](const QueryTableModel& list, int row) {
        return QStringLiteral("¿Confirma que va a eliminar la declaración de\r\n\r\n") +
               trimmedField(list, row, QStringLiteral("NOMBRE")) + u'?';
    };
    kind.remove = [](Session& session, const QueryTableModel& list, int row) {
        deleteWorkingReturn(session.db(),
                            DeclarationKey{list.value(row, QStringLiteral("DOC_ID_D")).toString(),
                                           session.exchange.gsPeriodo,
                                           session.exchange.gsFormulario});
    };
    return kind;
}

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
    : ReturnChooserModel(services, session, panels, workingReturns(), iOpcion) {}

} // namespace kvr
