#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The taxpayer of the return: the choice of a new return's taxpayer with its
// key check, the reload or clearing of the boxes when the name changes, and
// the order-number boxes of a sent return.
class FrmQZNTaxpayer : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
