#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The tax regime questions: domicile, non-taxable, exonerated, tax benefits
// and stability agreements with their legal bases, which set the rate of
// box 113 and open or close the topics they govern.
class FrmQZNRegime : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
