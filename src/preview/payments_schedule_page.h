#pragma once

#include "preview_job.h"

// The schedule of box 128 as the preview draws it: the monthly payments on
// account of the sixteen months box 128 counts, from January of the period to
// April of the next year, with every amount the month adds up (the use of the
// balance in favour, the compensations of the SFMB, the ITAN and Ley 28843,
// other credits and the amount paid), each month's total and that total
// updated by the month's factor, and the sum of the months' totals, which is
// box 128's.
namespace kvr {

// Draws the schedule on page `page`, after its page break. Reads the
// return's assistant rows of type "4" (ACTA, or HACTA for a sent return).
void pAsistentePagos128(PreviewJob& job, int page);

} // namespace kvr
