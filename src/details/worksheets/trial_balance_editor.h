#pragma once

#include "detail_dialog.h"

#include <functional>

namespace kvr::details {

// Registers "frmDetalleBalance" in the registry of dialogs.
void registerTrialBalanceEditor(FormRegistry& registry,
                                const std::function<DetailServices()>& services,
                                const DetailDialog::Presenter& present);

} // namespace kvr::details
