/*
 * Registers the detail dialogs under their class names. The declared entry and list dialogs go
 * through one template. It stores, for each declaration, a factory that builds the dialog over
 * that declaration with freshly made services and the given presenter. Dialogs with their own
 * shape are then registered by their own functions, always after the declared ones.
 */
#include "register_details.h"

#include "entry_dialogs.h"
#include "list_dialogs.h"
#include "prior_year_credit.h"
#include "statement_dialog.h"
#include "tax_payable_detail.h"
#include "trial_balance_editor.h"

namespace kvr::details {

namespace {

// Registers each declaration as a dialog of kind Dialog (made over it).
template <typename Dialog, typename Decl>
void addDeclared(FormRegistry& registry, const std::vector<const Decl*>& decls,
                 const std::function<DetailServices()>& services,
                 const DetailDialog::Presenter& present) {
    // Each declaration adds one registry entry under its dialog name, together with the protocol
    // it carries.
    for (const Decl* decl : decls) {
        registry.add(decl->dialog, decl->protocol,
                     [decl, services, present]() -> std::unique_ptr<DetailForm> {
                         // services() runs inside the factory, so each opening gets services made
                         // at that moment rather than when registration happens. The list
                         // declarations are function-local statics, so the captured pointer
                         // outlives the registry.
                         auto dialog = std::make_unique<Dialog>(*decl, services());
                         dialog->setPresenter(present);
                         return dialog;
                     });
    }
}

} // namespace

// The declarations are handed out as addresses of shared instances, and the registry entries are
// made in this order.
std::vector<const EntryDecl*> entryDecls() {
    return {&reorganisedCompanyEntry(),
            &amazonInvestmentEntry(),
            &donationEntry(),
            &foreignTaxEntry(),
            &creditEntry(),
            &trustEntry(),
            &extraordinaryLossEntry(),
            &vehicleEntry(),
            &financialOperationEntry(),
            &partnerEntry(),
            &statementDetailEntry(),
            &nonDomiciledEntry(),
            &expenseEntry(),
            &retentionEntry(),
            &shrinkageEntry(),
            &writeOffEntry(),
            &royaltyEntry(),
            &rentalEntry()};
}

std::vector<const ListDecl*> listDecls() {
    return {&creditList(),           &donationList(),   &reorganisedCompanyList(),
            &amazonInvestmentList(), &foreignTaxList(), &statementDetailList(),
            &expenseList()};
}

void registerDetailDialogs(FormRegistry& registry, std::function<DetailServices()> services,
                           DetailDialog::Presenter present) {
    // Entries and lists share one registration path and differ only in the dialog class built over
    // each declaration.
    addDeclared<EntryDialog>(registry, entryDecls(), services, present);
    addDeclared<ListDialog>(registry, listDecls(), services, present);
    registerTrialBalanceEditor(registry, services, present);
    registerPriorYearCredit(registry, services, present);
    registerTaxPayableDetail(registry, services, present);
    registerStatementDialogs(registry, services, present);
}

} // namespace kvr::details
