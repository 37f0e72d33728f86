#include "register_assistants.h"

namespace kvr::assistants {

void registerBlockAssistants(FormRegistry& registry, const ServicesFactory& services,
                             const details::DetailDialog::Presenter& present) {
    Q_UNUSED(registry);
    Q_UNUSED(services);
    Q_UNUSED(present);
}

} // namespace kvr::assistants
