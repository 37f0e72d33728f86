#pragma once

#include "assistant_dialog.h"
#include "detail_form.h"

#include <functional>

// Registers the box assistants under their class names. Each opening makes
// its services afresh and is shown by the presenter (the window, or a
// test's script).
namespace kvr::assistants {

using ServicesFactory = std::function<details::DetailServices()>;

void registerAssistants(FormRegistry& registry, const ServicesFactory& services,
                        const details::DetailDialog::Presenter& present);

// Registers one declared assistant (made as an AssistantDialog over it).
void registerDeclared(FormRegistry& registry, const AssistantDecl& decl,
                      const ServicesFactory& services,
                      const details::DetailDialog::Presenter& present);

// Each family registers its own dialogs.
void registerBoxAssistants(FormRegistry& registry, const ServicesFactory& services,
                           const details::DetailDialog::Presenter& present); // 103, 105, 108
void registerMonthlyAssistants(FormRegistry& registry, const ServicesFactory& services,
                               const details::DetailDialog::Presenter& present); // 126-131
void registerSchedules(FormRegistry& registry, const ServicesFactory& services,
                       const details::DetailDialog::Presenter& present); // 317, 328
void registerBlockAssistants(
    FormRegistry& registry, const ServicesFactory& services,
    const details::DetailDialog::Presenter& present); // mining, hydrocarbons
void registerOlderAssistants(FormRegistry& registry, const ServicesFactory& services,
                             const details::DetailDialog::Presenter& present); // 9.115, 9.116

} // namespace kvr::assistants
