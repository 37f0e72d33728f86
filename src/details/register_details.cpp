/*
 * Hooks every declared entry and list dialog into a form registry under its dialog name and
 * protocol, each paired with a factory that builds a new dialog per request.
 */
#include "register_details.h"

#include "entry_dialogs.h"
#include "list_dialogs.h"

namespace kvr::details {

// The five entries registered, in the order they are added to the registry.
std::vector<const EntryDecl*> entryDecls() {
    return {&reorganisedCompanyEntry(), &amazonInvestmentEntry(), &donationEntry(),
            &foreignTaxEntry(), &creditEntry()};
}

void registerDetailDialogs(FormRegistry& registry, std::function<DetailServices()> services,
                           DetailDialog::Presenter present) {
    for (const EntryDecl* decl : entryDecls()) {
        registry.add(decl->dialog, decl->protocol,
                     [decl, services, present]() -> std::unique_ptr<DetailForm> {
                         auto dialog = std::make_unique<EntryDialog>(*decl, services());
                         dialog->setPresenter(present);
                         return dialog;
                     });
    }
    for (const ListDecl* decl : listDecls()) {
        registry.add(decl->dialog, decl->protocol,
                     [decl, services, present]() -> std::unique_ptr<DetailForm> {
                         auto dialog = std::make_unique<ListDialog>(*decl, services());
                         dialog->setPresenter(present);
                         return dialog;
                     });
    }
}

} // namespace kvr::details
