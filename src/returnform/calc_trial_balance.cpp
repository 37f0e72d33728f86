// Trial-balance totals and the enabling of the debt boxes.
#include "frm_qzn_model.h"

namespace kvr {

bool FrmQznModel::ExisteBalance() {
    return false;
}

void FrmQznModel::TotalizaBalance() {}

void FrmQznModel::HabilitaDeuda(bool) {}

} // namespace kvr
