#pragma once

#include "frm_qzn_part.h"
#include "status_panels.h"

namespace kvr {

// The status bar and the focus as the return form's window is clicked or
// becomes the active window again (after the opening's own activation).
class FrmQZNActivation : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // A click on the bare form: the status bar shows the return's taxpayer
    // (a new return's once it has adopted one), period and form.
    void Form_Click(StatusPanels& panels);

    // The form is active again: an unchanged return shows its taxpayer in the
    // status bar. Gives the name of the control that takes the focus: the
    // taxpayer list of a new return, the telephone of a stored one, or the
    // order number of a sent one; "" when none of them can take it.
    QString Form_Activate(StatusPanels& panels);

private:
    bool canTakeFocus(const QString& name) const;
};

} // namespace kvr
