#include "frm_qzn_amazon.h"

namespace kvr {

void FrmQZNAmazon::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
