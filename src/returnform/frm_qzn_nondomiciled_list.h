#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The non-domiciled beneficiaries list, kept in its final table: New,
// Modify, Delete with the expense detail, and its two totals.
class FrmQZNNonDomiciledList : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    // Loads the list of the page shown (the page handler of the tabs).
    void pCargaNoDomiciliados();
};

} // namespace kvr
