#pragma once

class QLineEdit;

namespace kvr {

// A text box the user cannot type in (read-only, disabled, or passed over by
// the focus) shows the start of its text, and the whole text as its tooltip
// (none for a blank text); a box open for typing has no tooltip. A text set
// by the program leaves the cursor at its end, which would scroll a text
// wider than the box to its last letters.
void showTextFromStart(QLineEdit& edit);

} // namespace kvr
