// Debt determination: the balance owed or in favour.
#include "frm_qzn_model.h"

namespace kvr {

void FrmQznModel::Calcular505_138y139() {}

void FrmQznModel::Calcular506() {}

} // namespace kvr
