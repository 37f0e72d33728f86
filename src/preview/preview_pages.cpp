#include "preview_job.h"

namespace kvr {

void pHoja1(PreviewJob& /*job*/) {}
void pHoja2(PreviewJob& /*job*/) {}

} // namespace kvr
