#pragma once

#include "frm_qzn_part.h"
#include "status_panels.h"

namespace kvr {

// The return form's window becoming active, being clicked or taking the
// focus: the status bar, the focus and what the location dialog handed back.
class FrmQZNActivation : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // A click on the bare form: the status bar shows the return's taxpayer
    // (a new return's once it has adopted one), period and form.
    void Form_Click(StatusPanels& panels);

    // The form itself takes the focus: the status bar, as a click writes it.
    void Form_GotFocus(StatusPanels& panels);

    // The form becomes the active window (once after the opening, and again
    // whenever a dialog it opened closes): the tab of transfer prices switched
    // off, an unchanged return's taxpayer written once in the status bar, and
    // the location code chosen in the location dialog (gsUbigeo) put back.
    // Gives the name of the control that takes the focus: the taxpayer list of
    // a new return, the telephone of a stored one, or the order number of a
    // sent one; "" when none of them can take it.
    QString Form_Activate(StatusPanels& panels, const QString& gsUbigeo);

private:
    void showReturn(StatusPanels& panels) const;
    bool canTakeFocus(const QString& name) const;
};

} // namespace kvr
