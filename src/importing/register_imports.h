#pragma once

#include "detail_dialog.h"

#include <QString>
#include <functional>

// Registers the import dialogs under their class names: the text-file
// imports of the return's lists, the trial balance and the payment-history
// archives of the payment assistants. Each opening makes its services afresh
// and is shown by the presenter (the window, or a test's script).
namespace kvr::importing {

using ServicesFactory = std::function<details::DetailServices()>;

// What the imports use of the program beyond the detail dialogs' services:
// where reports are written and who registers them, the spool viewer and the
// folder the folder field starts at.
struct ImportEnvironment {
    std::function<QString()> reportFolder;               // gsDirRpt
    std::function<QString()> usuario;                    // gsUsuario, stored in SPOOL
    std::function<void(const QString& file)> showReport; // previews a registered spool file
    std::function<QString()> startFolder;                // the folder shown first
};

void registerImports(FormRegistry& registry, const ServicesFactory& services,
                     const details::DetailDialog::Presenter& present,
                     const ImportEnvironment& environment);

// Each family registers its own dialogs.
void registerTextImports(FormRegistry& registry, const ServicesFactory& services,
                         const details::DetailDialog::Presenter& present,
                         const ImportEnvironment& environment);
void registerBalanceImport(FormRegistry& registry, const ServicesFactory& services,
                           const details::DetailDialog::Presenter& present,
                           const ImportEnvironment& environment);
void registerArchiveImports(FormRegistry& registry, const ServicesFactory& services,
                            const details::DetailDialog::Presenter& present,
                            const ImportEnvironment& environment);

} // namespace kvr::importing
