#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// Saving the return shown in the return form: the header, the box rows, the
// payments on account and the copy-back of the working tables, as one
// command; the order number of a sent return; the exit with its question.
class FrmQZNSave : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the Grabar button's handler.
    static void install(FrmQZNModel& form);

    // The save command ("&Grabar"): on a sent return the order-number
    // registration, otherwise the checks, then the whole save in one
    // transaction. True when the return (or the order number) was stored;
    // false when a check refused it or the database failed (the form keeps
    // its entries; the message has been shown).
    bool CmdGrabar_Click();
};

} // namespace kvr
