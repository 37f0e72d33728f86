#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The Yes/No topic questions: what a Yes opens and a No closes or clears
// (detail lists, boxes, tabs, dependent questions), with the confirmation
// before a No discards a list's rows.
class FrmQZNTopics : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);
};

} // namespace kvr
