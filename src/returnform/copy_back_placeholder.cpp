// Stands in for the copy-back of the working tables until it is built:
// nothing is copied.
#include "copy_back.h"

namespace kvr {

void copyBackWorkingTables(FrmQZNModel& /*form*/, db::Database& /*db*/,
                           const WorkingCopyKey& /*key*/) {}

} // namespace kvr
