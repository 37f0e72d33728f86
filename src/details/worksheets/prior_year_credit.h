#pragma once

#include "detail_dialog.h"

#include <functional>

namespace kvr::details {

// Registers "frmSaldoFavorEjercAnt" in the registry of dialogs.
void registerPriorYearCredit(FormRegistry& registry,
                             const std::function<DetailServices()>& services,
                             const DetailDialog::Presenter& present);

} // namespace kvr::details
