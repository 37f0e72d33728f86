#include "declaro_forms.h"

#include "detail_dialog_window.h"
#include "frm_qzn.h"
#include "frm_ubigeo.h"
#include "frm_vprevia.h"
#include "openers.h"
#include "printing_forms.h"
#include "register_assistants.h"
#include "register_imports.h"
#include "return_printout.h"

#include <QCoreApplication>

namespace kvr {

namespace {

// The imports write their reports in the report folder, preview them in the
// spool viewer and start at the program's folder.
importing::ImportEnvironment importEnvironment(AppServices& services, Session& session) {
    return {[&session] { return session.config.gsDirRpt; },
            [&session] { return session.connection.gsUsuario; },
            [&services](const QString& file) {
                pVerReporte(services, file, QStringLiteral("Vprevia"));
            },
            [] { return QCoreApplication::applicationDirPath(); }};
}

} // namespace

void registerDeclaroForms(AppServices& services, Session& session, StatusPanels& panels) {
    registerReturnForm(services, session, panels);
    registerLocationDialog(services, session);
    registerPrintingForms(services, session, panels);
    registerVPrevia(services, session);
    setReturnPrintOut(services);
    details::registerDetailWindows(services, session);
    assistants::registerAssistants(services.forms,
                                   details::sessionDetailServices(services, session),
                                   details::windowPresenter(services, session));
    importing::registerImports(services.forms, details::sessionDetailServices(services, session),
                               details::windowPresenter(services, session),
                               importEnvironment(services, session));
}

} // namespace kvr
