#include "frm_qzn_regime.h"

namespace kvr {

void FrmQZNRegime::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
