#include "frm_qzn_rectification.h"

namespace kvr {

void FrmQZNRectification::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
