#include "annex_printout.h"

namespace kvr {

void pImprimeAsistentes103(ReturnPrintJob& /*job*/) {}

} // namespace kvr
