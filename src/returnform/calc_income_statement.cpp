// Income-statement boxes.
#include "frm_qzn_model.h"

namespace kvr {

void FrmQznModel::Calcular463() {}

void FrmQznModel::Calcular466y467() {}

void FrmQznModel::Calcular470y471() {}

void FrmQznModel::Calcular484y485() {}

void FrmQznModel::Calcular487y489() {}

void FrmQznModel::Calcular492y493() {}

} // namespace kvr
