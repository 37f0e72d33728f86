// vprevia: opens the self-contained preview frmVPrevia of one return of the
// installation that NOVRA.INI names, as a caller of the window would.
//   vprevia RUC             the working return of 2006, form 0QZN
//   vprevia RUC CORREL      its sent copy CORREL ("001")
// "--anexos" adds the annexes and the schedules. Printing follows
// $KVR_PRINT_PDF like every report.
#include "busy_cursor.h"
#include "frm_vprevia.h"
#include "guarded_application.h"
#include "ini_file.h"
#include "qt_messages.h"

#include <cstdio>

using namespace kvr;

namespace {

const QString kTitle = QStringLiteral("Vista Preliminar del Impuesto a la Renta");

// The first column of the first row, trimmed; "" without a row.
QString firstValue(db::Database& db, const QString& sql, const db::Params& params) {
    return db.scalar(sql, params).toString().trimmed();
}

} // namespace

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool anexos = args.removeAll(QStringLiteral("--anexos")) > 0;
    if (args.isEmpty() || args.size() > 2) {
        std::fputs("uso: vprevia RUC [CORREL] [--anexos]\n", stderr);
        return 2;
    }
    const std::unique_ptr<Messages> messages = makeMessages();
    const GuardedApplication::ShowingErrors showingErrors(app, *messages, kTitle);
    const SystemClock clock;
    CursorBusyState busy;
    AppServices services(*messages, clock, busy);
    Session session;
    const QString iniPath = ini::novraIniPath();
    if (!openInstallation(session, *messages, iniPath, kTitle)) {
        return 1;
    }
    registerVPrevia(services, session);
    const std::unique_ptr<DetailForm> form = services.forms.create(QStringLiteral("frmVPrevia"));
    const QString ruc = args.at(0);
    const QString correl = args.value(1);
    form->setMember(QStringLiteral("sRuc"), ruc);
    form->setMember(QStringLiteral("sPeriodo"), session.exchange.gsPeriodo);
    form->setMember(QStringLiteral("sFormulario"), session.exchange.gsFormulario);
    form->setMember(QStringLiteral("sRaSoc"),
                    firstValue(session.db(),
                               QStringLiteral("SELECT NOMBRE FROM CONT WHERE DOC_ID_D = ?"),
                               {ruc}));
    form->setMember(QStringLiteral("bHistorico"), !correl.isEmpty());
    form->setMember(QStringLiteral("sCorrel"), correl);
    if (!correl.isEmpty()) {
        form->setMember(
            QStringLiteral("sControl"),
            firstValue(session.db(),
                       QStringLiteral("SELECT CONTROL FROM HCAB WHERE DOC_ID_D = ? AND "
                                      "PERIODO = ? AND FORMULARIO = ? AND CORREL = ?"),
                       {ruc, session.exchange.gsPeriodo, session.exchange.gsFormulario, correl}));
    }
    form->setMember(QStringLiteral("bAnexo"), anexos);
    form->setMember(QStringLiteral("iOpcion"), 0);
    form->setMember(QStringLiteral("sCodReporte"), QStringLiteral("RPJ023"));
    form->showModal();
    return 0;
}
