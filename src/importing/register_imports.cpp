#include "register_imports.h"

namespace kvr::importing {

void registerImports(FormRegistry& registry, const ServicesFactory& services,
                     const details::DetailDialog::Presenter& present) {
    registerTextImports(registry, services, present);
    registerArchiveImports(registry, services, present);
}

} // namespace kvr::importing
