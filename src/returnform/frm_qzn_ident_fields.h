#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The identification text fields: the keys each accepts, the
// representative's document type and the length of its number, the zone
// list and the registration zone.
class FrmQZNIdentFields : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
