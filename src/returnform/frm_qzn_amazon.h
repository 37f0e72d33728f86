#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The Amazon-region questions, the domicile zone and its location code.
class FrmQZNAmazon : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
