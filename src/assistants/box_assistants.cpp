/*
 * Registers the box worksheet assistants in one call: the additions and deductions concept
 * assistants and the loss carry-forward assistant, each given the same services and presenter.
 */
#include "concept_assistant.h"
#include "loss_carry_forward.h"
#include "register_assistants.h"

namespace kvr::assistants {

void registerBoxAssistants(FormRegistry& registry, const ServicesFactory& services,
                           const details::DetailDialog::Presenter& present) {
    registerConceptAssistant(registry, additionsAssistant(), services, present);
    registerConceptAssistant(registry, deductionsAssistant(), services, present);
    registerDeclared(registry, lossCarryForward(), services, present);
}

} // namespace kvr::assistants
