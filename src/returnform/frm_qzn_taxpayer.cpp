#include "frm_qzn_taxpayer.h"

namespace kvr {

void FrmQZNTaxpayer::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
