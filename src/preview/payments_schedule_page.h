#pragma once

#include "preview_job.h"

// The schedule of box 128 as the preview draws it: the monthly payments on
// account of the fifteen months from January of the period to March of the
// next year, each month's total and that total updated by the month's
// factor, and the sum of the updated totals.
namespace kvr {

// Draws the schedule on page `page`, after its page break. Reads the
// return's assistant rows of type "4" (ACTA, or HACTA for a sent return).
void pAsistentePagos128(PreviewJob& job, int page);

} // namespace kvr
