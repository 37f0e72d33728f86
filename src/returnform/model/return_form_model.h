#pragma once

#include "frm_qzn_model.h"

namespace kvr {

// The return form's model with the form's own checks: leaving the
// identification tab walks the identification-tab rules
// (checkIdentificationTab); the Validate command runs the full check of the
// return (FrmQZNValidation), which writes the inconsistency file in the
// system folder.
FrmQZNModel returnFormModel(FrmQZNModel::Services services);
// The same two checks, for a model built elsewhere (on the heap).
FrmQZNModel::Checks returnFormChecks();

} // namespace kvr
