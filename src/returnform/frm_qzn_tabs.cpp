#include "frm_qzn_tabs.h"

namespace kvr {

void FrmQZNTabs::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
