#pragma once

#include "detail_dialog.h"

#include <functional>

namespace kvr::details {

// Registers every declared detail dialog under its class name. Each opening
// makes its services afresh (the database is open by then) and is shown by
// the presenter (the window, or a test's script).
void registerDetailDialogs(FormRegistry& registry, std::function<DetailServices()> services,
                           DetailDialog::Presenter present);

} // namespace kvr::details
