// Annex-fed boxes: additions, deductions, loss carry-forward, fixed-asset schedules.
#include "frm_qzn_model.h"

namespace kvr {

void FrmQznModel::Calcular103105(const QString&) {}

void FrmQznModel::Calcular108(const QString&) {}

void FrmQznModel::Calcular317417(const QString&) {}

void FrmQznModel::Calcular328428(const QString&) {}

} // namespace kvr
