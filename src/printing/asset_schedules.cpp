#include "annex_printout.h"

namespace kvr {

void pImprimeAsistente(ReturnPrintJob& /*job*/, const QString& /*box*/) {}

} // namespace kvr
