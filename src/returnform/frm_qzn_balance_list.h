#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The trial-balance list: the account editor, clearing back to the chart of
// accounts, the import, the column totals and the balancing boxes 240-243.
class FrmQZNBalanceList : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
