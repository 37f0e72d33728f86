#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The ten detail lists on the return form: New, Modify, Delete and Import
// over their working tables, with their availability, messages and refresh.
class FrmQZNLists : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
