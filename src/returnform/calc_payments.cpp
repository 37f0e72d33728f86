// Payments on account and credits from the payment rows.
#include "frm_qzn_model.h"

namespace kvr {

void FrmQznModel::Calcular504() {}

void FrmQznModel::Calcular126(int) {}

void FrmQznModel::Calcular128(int) {}

void FrmQznModel::Calcular130(int) {}

void FrmQznModel::Calcular131(int) {}

} // namespace kvr
