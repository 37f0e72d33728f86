/*
 * Registers every import dialog by calling the three family registrations in turn, passing each
 * one the same registry, services factory, presenter and environment.
 */
#include "register_imports.h"

namespace kvr::importing {

void registerImports(FormRegistry& registry, const ServicesFactory& services,
                     const details::DetailDialog::Presenter& present,
                     const ImportEnvironment& environment) {
    registerTextImports(registry, services, present, environment);
    registerBalanceImport(registry, services, present, environment);
    registerArchiveImports(registry, services, present, environment);
}

} // namespace kvr::importing
