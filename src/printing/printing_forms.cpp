#include "printing_forms.h"

#include "dialog_owner.h"
#include "frm_consist.h"
#include "frm_preview.h"
#include "frm_tip_prn_r.h"

namespace kvr {

void registerPrintingForms(AppServices& services, Session& session, StatusPanels& panels) {
    registerPreview(services, session);
    services.forms.add(
        QStringLiteral("FrmTipPrnR"), FrmTipPrnRModel::protocol(), [&services, &session, &panels] {
            return std::make_unique<FrmTipPrnR>(services, session, panels, dialogOwner(services));
        });
    services.forms.add(QStringLiteral("FrmConsist"), FrmConsist::protocol(), [&services, &session] {
        return std::make_unique<FrmConsist>(services, session, dialogOwner(services));
    });
}

} // namespace kvr
