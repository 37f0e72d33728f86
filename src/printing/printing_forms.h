#pragma once

#include "app_services.h"
#include "session.h"
#include "status_panels.h"

namespace kvr {

// Registers the print chooser ("FrmTipPrnR"), the viewer ("frmPreview") and the
// inconsistency list ("FrmConsist").
void registerPrintingForms(AppServices& services, Session& session, StatusPanels& panels);

} // namespace kvr
