#pragma once

#include "return_print_job.h"

namespace kvr {

// The schedules of box 128 (the monthly payments on account), box 130 (the
// retentions) and the prior year's unapplied balance, on one page after
// `giPagina`.
void pImprimeAsistente128(ReturnPrintJob& job);

} // namespace kvr
