#include "frm_qzn_mining_lists.h"

namespace kvr {

void FrmQZNMiningLists::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
