#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// Moving between the tabs of the return form: what choosing a tab does (help
// topic, recalculation, the identification check on leaving the first tab,
// the preparation of a page, the notices).
class FrmQZNTabs : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
