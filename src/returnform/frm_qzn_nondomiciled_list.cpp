#include "frm_qzn_nondomiciled_list.h"

namespace kvr {

void FrmQZNNonDomiciledList::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr

namespace kvr {

void FrmQZNNonDomiciledList::pCargaNoDomiciliados() {}

} // namespace kvr
