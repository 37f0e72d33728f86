/*
 * Defines a three-parameter registerTextImports that accepts its registry, services and presenter
 * and registers nothing.
 */
#include "register_imports.h"

namespace kvr::importing {

void registerTextImports(FormRegistry& registry, const ServicesFactory& services,
                         const details::DetailDialog::Presenter& present) {
    Q_UNUSED(registry);
    Q_UNUSED(services);
    Q_UNUSED(present);
}

} // namespace kvr::importing
