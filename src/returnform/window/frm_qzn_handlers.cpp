/*
 * Registers the return form's control handlers on its model by calling each part's install in
 * turn, ending with the balance listing.
 */
#include "frm_qzn_handlers.h"

#include "balance_listing.h"
#include "frm_qzn_amazon.h"
#include "frm_qzn_balance_list.h"
#include "frm_qzn_exit.h"
#include "frm_qzn_ident_fields.h"
#include "frm_qzn_lists.h"
#include "frm_qzn_mining_lists.h"
#include "frm_qzn_nondomiciled_list.h"
#include "frm_qzn_rectification.h"
#include "frm_qzn_regime.h"
#include "frm_qzn_save.h"
#include "frm_qzn_tabs.h"
#include "frm_qzn_taxpayer.h"
#include "frm_qzn_topics.h"
#include "frm_qzn_validate.h"

namespace kvr {

// Each part's install sets handlers on the model's controls; the exit's, for one, binds
// CmdCancelar's click to a new FrmQZNExit built over this same model each time it fires.
void installFrmQZNHandlers(FrmQZNModel& form) {
    FrmQZNTaxpayer::install(form);
    FrmQZNTopics::install(form);
    FrmQZNRegime::install(form);
    FrmQZNRectification::install(form);
    FrmQZNAmazon::install(form);
    FrmQZNIdentFields::install(form);
    FrmQZNTabs::install(form);
    FrmQZNLists::install(form);
    FrmQZNBalanceList::install(form);
    FrmQZNMiningLists::install(form);
    FrmQZNNonDomiciledList::install(form);
    FrmQZNValidate::install(form);
    FrmQZNSave::install(form);
    FrmQZNExit::install(form);
    installBalanceListing(form);
}

} // namespace kvr
