#include "frm_qzn_ident_fields.h"

namespace kvr {

void FrmQZNIdentFields::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
