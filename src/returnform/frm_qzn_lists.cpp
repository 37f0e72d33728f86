#include "frm_qzn_lists.h"

namespace kvr {

void FrmQZNLists::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
