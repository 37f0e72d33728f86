#pragma once

#include "preview_job.h"

namespace kvr {

// The annex pages (ReporteAnexos1): the schedule of box 103 on the page after
// `iUltimaHoja` and, after a page break, its last concepts, its total and the
// schedule of box 105 with its total on the next one. The amounts are the
// return's stored boxes 520 to 546 and 547 to 554.
void ReporteAnexos1(PreviewJob& job);

} // namespace kvr
