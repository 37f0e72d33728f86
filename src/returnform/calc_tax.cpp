// Income-tax determination: net income or loss, taxable income, rate and tax.
#include "frm_qzn_model.h"

namespace kvr {

void FrmQznModel::Calcular106y107() {}

void FrmQznModel::Calcular110y111() {}

void FrmQznModel::Calcular113() {}

} // namespace kvr
