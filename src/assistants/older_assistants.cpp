/*
 * Registers the two older dialogs, foreign investment and prior year loss, each under its own
 * class name.
 */
#include "older_dialogs.h"

namespace kvr::assistants {

void registerOlderAssistants(FormRegistry& registry, const ServicesFactory& services,
                             const details::DetailDialog::Presenter& present) {
    registerForeignInvestment(registry, services, present);
    registerPriorYearLoss(registry, services, present);
}

} // namespace kvr::assistants
