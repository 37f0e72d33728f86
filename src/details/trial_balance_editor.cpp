/*
 * Registers the trial balance editor; all three arguments are marked unused, so the call adds
 * nothing to the registry.
 */
#include "trial_balance_editor.h"

namespace kvr::details {

void registerTrialBalanceEditor(FormRegistry& registry,
                                const std::function<DetailServices()>& services,
                                const DetailDialog::Presenter& present) {
    Q_UNUSED(registry);
    Q_UNUSED(services);
    Q_UNUSED(present);
}

} // namespace kvr::details
