#include "declaro_forms.h"

#include "detail_dialog_window.h"
#include "frm_qzn.h"
#include "frm_ubigeo.h"
#include "printing_forms.h"
#include "register_assistants.h"
#include "register_imports.h"

namespace kvr {

void registerDeclaroForms(AppServices& services, Session& session, StatusPanels& panels) {
    registerReturnForm(services, session, panels);
    registerLocationDialog(services, session);
    registerPrintingForms(services, session, panels);
    details::registerDetailWindows(services, session);
    assistants::registerAssistants(services.forms,
                                   details::sessionDetailServices(services, session),
                                   details::windowPresenter(services, session));
    importing::registerImports(services.forms, details::sessionDetailServices(services, session),
                               details::windowPresenter(services, session));
}

} // namespace kvr
