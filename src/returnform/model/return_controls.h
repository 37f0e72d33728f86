#pragma once

#include "control_registry.h"

#include <vector>

namespace kvr {

// Every named control of the return form FrmQZN other than the number boxes:
// option pairs, check boxes, combos, tab controls, frames, text fields, masked
// edits, labels, buttons and grids, each with its state at design.
const std::vector<ControlDef>& returnControls();

// The control with that name; nullptr when the form has none.
const ControlDef* findReturnControl(const QString& name);

} // namespace kvr
