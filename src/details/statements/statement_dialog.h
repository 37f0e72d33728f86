#pragma once

#include "detail_dialog.h"

#include <functional>

namespace kvr::details {

// Registers the statement of a hydrocarbons lot ("frmDetalleHidrocarburos")
// and of a mining concession ("frmDetalleMineras") in the registry of dialogs.
void registerStatementDialogs(FormRegistry& registry,
                              const std::function<DetailServices()>& services,
                              const DetailDialog::Presenter& present);

} // namespace kvr::details
