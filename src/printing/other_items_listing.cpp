#include "annex_printout.h"

namespace kvr {

void pImprimeDetalleOtros(ReturnPrintJob& /*job*/, int /*box*/) {}

} // namespace kvr
