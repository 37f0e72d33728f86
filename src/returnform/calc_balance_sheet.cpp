// Balance-sheet totals.
#include "frm_qzn_model.h"

namespace kvr {

void FrmQznModel::Calcular330() {}

void FrmQznModel::Calcular342() {}

void FrmQznModel::Calcular356() {}

void FrmQznModel::Calcular358() {}

} // namespace kvr
