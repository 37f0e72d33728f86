#pragma once

#include "register_assistants.h"

// The two older dialogs that no key of the dispatcher opens; each is
// registered under its class name.
namespace kvr::assistants {

// "frmInverExtranjero": the rows of investments in companies abroad.
void registerForeignInvestment(FormRegistry& registry, const ServicesFactory& services,
                               const details::DetailDialog::Presenter& present);

// "frmPerdidaEjercAnt": a prior year and the tax loss declared for it.
void registerPriorYearLoss(FormRegistry& registry, const ServicesFactory& services,
                           const details::DetailDialog::Presenter& present);

} // namespace kvr::assistants
