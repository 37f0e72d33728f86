#include "frm_qzn_topics.h"

namespace kvr {

void FrmQZNTopics::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

} // namespace kvr
