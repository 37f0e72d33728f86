#pragma once

#include "detail_dialog.h"

#include <functional>

namespace kvr::details {

// Registers "frmDetalleCasilla332", the breakdown of box 332 (taxes payable).
void registerTaxPayableDetail(FormRegistry& registry,
                              const std::function<DetailServices()>& services,
                              const DetailDialog::Presenter& present);

} // namespace kvr::details
