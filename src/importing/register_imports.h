#pragma once

#include "detail_dialog.h"

#include <functional>

// Registers the import dialogs under their class names: the text-file
// imports of the return's lists and the payment-history archives of the
// payment assistants. Each opening makes its services afresh and is shown by
// the presenter (the window, or a test's script).
namespace kvr::importing {

using ServicesFactory = std::function<details::DetailServices()>;

void registerImports(FormRegistry& registry, const ServicesFactory& services,
                     const details::DetailDialog::Presenter& present);

// Each family registers its own dialogs.
void registerTextImports(FormRegistry& registry, const ServicesFactory& services,
                         const details::DetailDialog::Presenter& present);
void registerArchiveImports(FormRegistry& registry, const ServicesFactory& services,
                            const details::DetailDialog::Presenter& present);

} // namespace kvr::importing
