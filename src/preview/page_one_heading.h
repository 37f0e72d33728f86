#pragma once

#include "statement_rows.h"

namespace kvr {

// The start of page 1: "Cabecera" with the page count 4, the identification
// block and, for a sent return, the line of its control and order numbers.
// Returns the cursor the balance sheet starts from (2540 / 2490), whether
// the line of a sent return was drawn or not.
RowCursor drawPageOneHeading(PreviewJob& job);

} // namespace kvr
