#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The mining and hydrocarbons lists: New, Modify and Delete of a concession
// or block with its additions and deductions, the totals and box 142.
class FrmQZNMiningLists : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
