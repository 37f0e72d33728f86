#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The rectification question and the taxes a rectification covers, the ITF
// and ITAN questions and the payments on account they keep in step.
class FrmQZNRectification : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
