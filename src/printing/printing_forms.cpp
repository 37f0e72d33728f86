#include "printing_forms.h"

#include "frm_preview.h"
#include "frm_tip_prn_r.h"

namespace kvr {

void registerPrintingForms(FormRegistry& registry, Session& session, StatusPanels& panels,
                           Messages& messages) {
    registerPreview(registry, session, messages);
    registry.add(QStringLiteral("FrmTipPrnR"), [&session, &panels, &messages, &registry] {
        return std::make_unique<FrmTipPrnR>(session, panels, messages, registry);
    });
}

} // namespace kvr
