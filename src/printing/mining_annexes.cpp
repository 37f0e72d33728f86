#include "annex_printout.h"

namespace kvr {

void pImprimeHidrocarburos(ReturnPrintJob& /*job*/) {}
void pImprimeMineria(ReturnPrintJob& /*job*/) {}

} // namespace kvr
