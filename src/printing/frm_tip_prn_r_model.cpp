#include "frm_tip_prn_r_model.h"

#include "chooser_query.h"
#include "frm_cont_abrir_env_model.h"
#include "frm_cont_abrir_model.h"
#include "openers.h"
#include "print_entry.h"
#include "report_registration.h"
#include "vb_text.h"

namespace kvr {

const FormProtocol& FrmTipPrnRModel::protocol() {
    static const FormProtocol declared{{{QStringLiteral("bHistorico"), MemberType::Boolean}}, {}};
    return declared;
}

FrmTipPrnRModel::FrmTipPrnRModel(AppServices& services, Session& session, StatusPanels& panels,
                                 bool bHistorico)
    : services_(services), session_(session), panels_(panels), bHistorico_(bHistorico) {
    list_.setColumns({{"doc_id_d", QStringLiteral("RUC"), {}, {}},
                      {"Nombre", QStringLiteral("Razón Social"), {}, {}},
                      {"Periodo", QStringLiteral("Periodo"), {}, {}},
                      {"Formulario", QStringLiteral("Formulario"), {}, {}},
                      // The stored order number as it is: 0 shows "0", Null nothing.
                      {"norden", QStringLiteral("N.Orden"), {}, {}},
                      {"fec_env", QStringLiteral("Fecha Env."), QStringLiteral("dd/mm/yyyy"), {}},
                      {"Control", QStringLiteral("Control"), {}, {}},
                      {"Correl", QStringLiteral("Corr"), {}, {}}});
}

QString FrmTipPrnRModel::caption() const {
    return bHistorico_ ? QStringLiteral("Imprimir Declaraciones Enviadas")
                       : QStringLiteral("Imprimir Declaraciones");
}

QString FrmTipPrnRModel::frameCaption() const {
    return bHistorico_ ? QStringLiteral("Declaraciones Enviadas")
                       : QStringLiteral("Declaraciones Registradas");
}

int FrmTipPrnRModel::helpContext() const {
    return bHistorico_ ? FrmContAbrirEnvModel::kHelpContextId : FrmContAbrirModel::kHelpContextId;
}

void FrmTipPrnRModel::load() {
    const TaxpayerQuery query =
        bHistorico_
            ? chooserQuery(session_,
                           QStringLiteral("A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, "
                                          "A.NORDEN, A.FEC_ENV, A.CONTROL, A.CORREL"),
                           QStringLiteral("HCAB"), QStringLiteral("A.DOC_ID_D ASC, A.FEC_ENV DESC"))
            : chooserQuery(session_,
                           QStringLiteral("A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO"),
                           QStringLiteral("CAB"), QStringLiteral("A.DOC_ID_D ASC"));
    list_.load(*session_.connection.gdbBase, query.sql, query.params);
}

void FrmTipPrnRModel::rowChanged(int row) {
    if (row < 0) {
        return;
    }
    panels_.pBarraEstado(vb::Trim(list_.value(row, "DOC_ID_D").toString()),
                         vb::Trim(list_.value(row, "NOMBRE").toString()),
                         session_.exchange.gsPeriodo, session_.exchange.gsFormulario);
}

QString FrmTipPrnRModel::prepare(int row, bool conAnexos) {
    if (row < 0 || row >= list_.rowCount()) {
        return {};
    }
    PrintJob& job = session_.print;
    job.gsRuc = list_.value(row, "DOC_ID_D").toString();
    job.gsRazonSocial = list_.value(row, "NOMBRE").toString();
    session_.exchange.gsPeriodo = list_.value(row, "PERIODO").toString();
    session_.exchange.gsFormulario = list_.value(row, "FORMULARIO").toString();
    job.gsNumControl = list_.value(row, "CONTROL").toString();
    job.gsCorrel = list_.value(row, "CORREL").toString();
    job.giTipoReporte = 2;
    job.gsDestino = QStringLiteral("ARCHIVO");
    job.gbConAnexos = conAnexos;
    job.gsCodReporte = conAnexos ? QStringLiteral("RPJ025") : QStringLiteral("RPJ023");
    // The print-out is put in place before its number is committed: the
    // SPOOL row never lands without it, and a failure leaves neither.
    enum class Step { Registering, Printing, Committing } step = Step::Registering;
    try {
        ReportRegistration registration(session_.db());
        job.gsArchivo = registration.registerReport(
            {job.gsCodReporte, 6, vb::Trim(job.gsRuc), session_.connection.gsUsuario},
            services_.clock);
        step = Step::Printing;
        registration.placed(writeReturnPrintOut(services_, session_));
        step = Step::Committing;
        registration.commit();
        return job.gsArchivo;
    } catch (const Error& e) {
        // Told once the registration has ended: no box waits while the
        // database is held.
        if (step == Step::Printing) {
            showPrintFailure(services_.messages, e);
        } else {
            services_.messages.critical(numberedErrorText(e), caption());
        }
        return {};
    }
}

void FrmTipPrnRModel::imprimir(int row, bool conAnexos) {
    const QString file = prepare(row, conAnexos);
    if (file.isEmpty()) {
        return;
    }
    session_.print.gbRangoPaginas = false;
    pVerReporte(services_, file, QStringLiteral("xx"));
}

void FrmTipPrnRModel::salir() {
    panels_.pBarraEstado(QString(), QString(), session_.exchange.gsPeriodo,
                         session_.exchange.gsFormulario);
}

} // namespace kvr
