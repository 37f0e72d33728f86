#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The Validate command of the return form: runs the full check, compares the
// amount to pay with the final balance, repeats the checks a new return must
// pass before it is saved, checks a payment by cheque and shows the
// inconsistency list when the check wrote lines (or says there are none). It
// writes nothing to the database.
class FrmQZNValidate : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handler of the "&Validar" button on the form's model.
    static void install(FrmQZNModel& form);

    void CmdValidar_Click();

private:
    void compareAmountToPay();
    // A refusal: the main tab given, the message with the critical icon, the
    // focus on `focus` ("" none), the default pointer.
    void refuse(int mainTab, const QString& message, const QString& focus = QString());
    bool newReturnIsComplete();
    bool chequeIsComplete();
    void showInconsistencyList();
};

} // namespace kvr
