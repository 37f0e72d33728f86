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

    // A taxpayer chosen in the list of a new return. The taxpayer is checked
    // first: one without a stored return for the period and form becomes the
    // return's key (sRuc, sDeclaracionNueva "S", the status bar, the focus to
    // the telephone) and takes the rows the return held, which its lists go
    // on showing; one with a stored return is refused with its message
    // (sDeclaracionNueva "N", sRuc empty, the focus back to the list) and
    // takes nothing. Only then is the name shown, so the boxes are reloaded
    // from the rows of the taxpayer now chosen, or emptied; an entry with the
    // name already shown changes no box. When the name changes, a placeholder
    // header that the box assistants wrote for the taxpayer held is removed
    // first; when it stays, the placeholder goes to the taxpayer adopted.
    void CmbRuc_Click();

    // The name changed: every box of the box list is emptied, with the answer
    // texts of the rows shown before, and the stored boxes of sRuc are shown.
    void TxtRazon_Change();

    // Either order-number box of a sent return changed: the return changed.
    void TxtNumOrdenE_Change(int Index);
    // A key typed into either order-number box: the key the numeric filter
    // keeps (0 drops it). Enter is dropped; the window moves the focus on.
    int TxtNumOrdenE_KeyPress(int Index, int KeyAscii);

private:
    // True when the taxpayer has a stored return (a CAB row) for the period
    // and form; the placeholder header of the taxpayer whose rows this return
    // holds does not count, as it is this return's own.
    bool hasStoredReturn(const QString& ruc);
    // The return's rows taken from the taxpayer held to the one adopted, in
    // one transaction (carryReturnRows); false, with the error shown and
    // nothing taken, when the database refuses.
    bool carryRows(const QString& held, const QString& adopted, bool withPlaceholder);
    // The lists bound to the return's rows read again under the taxpayer adopted.
    void showReturnRows();
    // Removes the placeholder header (CAB with cNumero "0") that the box
    // assistants wrote for the taxpayer adopted earlier in this return, with
    // the rows stored under it, in one transaction. A saved return (a header
    // with its computed code) is never touched.
    void dropPlaceholderOf(const QString& ruc);
};

} // namespace kvr
