#include "frm_qzn_balance_list.h"

namespace kvr {

void FrmQZNBalanceList::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
