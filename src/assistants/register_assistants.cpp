/*
 * Turns assistant declarations into registry entries: each family registers its own dialogs, and a
 * declared assistant is built afresh at every opening from its declaration and new services.
 */
#include "register_assistants.h"

namespace kvr::assistants {

void registerDeclared(FormRegistry& registry, const AssistantDecl& decl,
                      const ServicesFactory& services,
                      const details::DetailDialog::Presenter& present) {
    // decl is captured by reference, so it must outlive the registry entry; services and present
    // are copied into the maker.
    auto make = [&decl, services, present]() -> std::unique_ptr<DetailForm> {
        auto dialog = std::make_unique<AssistantDialog>(decl, services());
        dialog->setPresenter(present);
        return dialog;
    };
    registry.add(decl.dialog, decl.protocol, make);
}

void registerAssistants(FormRegistry& registry, const ServicesFactory& services,
                        const details::DetailDialog::Presenter& present) {
    registerBoxAssistants(registry, services, present);
    registerMonthlyAssistants(registry, services, present);
    registerSchedules(registry, services, present);
    registerBlockAssistants(registry, services, present);
    registerOlderAssistants(registry, services, present);
}

} // namespace kvr::assistants
