#pragma once

#include "detail_form.h"
#include "messages.h"
#include "session.h"
#include "status_panels.h"

namespace kvr {

// Registers the print chooser ("FrmTipPrnR") and the viewer ("frmPreview").
void registerPrintingForms(FormRegistry& registry, Session& session, StatusPanels& panels,
                           Messages& messages);

} // namespace kvr
