#pragma once

#include "frm_qzn_model.h"

namespace kvr {

// A part of the return form that works over its model: the model holds the
// boxes, the controls and the calculations; each part holds the rules of one
// stage of the form's work and reaches the state through the model.
class FrmQZNPart {
public:
    explicit FrmQZNPart(FrmQZNModel& form) : form_(form) {}
    FrmQZNModel& form() { return form_; }
    const FrmQZNModel& form() const { return form_; }

protected:
    // A list row that is missing or not chosen: told through the helper
    // object's message box, titled "Error".
    void listError(const QString& text) const {
        form_.services().util->MuestraMensaje(text, QStringLiteral("Error"), 1, 1, 1);
    }

private:
    FrmQZNModel& form_;
};

} // namespace kvr
