// Stands in for the save command until it lands: it refuses a new return
// without a taxpayer, as the save does, and accepts everything else.
#include "frm_qzn_save.h"

#include "messages.h"
#include "vb_text.h"

#include <utility>

namespace kvr {

void FrmQZNSave::install(FrmQZNModel& form) {
    static_cast<void>(form);
}

bool FrmQZNSave::CmdGrabar_Click() {
    FrmQZNModel& f = form();
    if (f.iAccion == 0 &&
        vb::Trim(vb::Left(std::as_const(f.controls()).combo(QStringLiteral("CmbRuc")).text(), 11))
            .isEmpty()) {
        f.services().messages->critical(QStringLiteral("Debe seleccionar un Contribuyente."),
                                        f.caption);
        return false;
    }
    return true;
}

} // namespace kvr
