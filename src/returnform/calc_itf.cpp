// Payment, ITF and debt-balance boxes.
#include "frm_qzn_model.h"

namespace kvr {

void FrmQznModel::Calcular146() {}

void FrmQznModel::Calcular157() {}

void FrmQznModel::Calcular158() {}

void FrmQznModel::Calcular159() {}

void FrmQznModel::Calcular160() {}

void FrmQznModel::Calcular161() {}

void FrmQznModel::Calcular165() {}

QString FrmQznModel::SaldoDeudaTrib() {
    return {};
}

} // namespace kvr
