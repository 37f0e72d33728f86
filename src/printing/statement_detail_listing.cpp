#include "annex_printout.h"

namespace kvr {

void pImprimeDetalleEF(ReturnPrintJob& /*job*/, int /*box*/) {}

} // namespace kvr
