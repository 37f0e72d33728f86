#include "return_form_model.h"

#include "frm_qzn_validation.h"
#include "identification_check.h"

#include <utility>

namespace kvr {

namespace {

FrmQZNModel::FullCheckResult fullCheckOf(FrmQZNModel& form) {
    FrmQZNValidation check(form);
    const bool passed = check.ValidaDeclaracion(form.services().sysPath);
    return FrmQZNModel::FullCheckResult{passed, check.giHayErrores == 1};
}

} // namespace

FrmQZNModel::Checks returnFormChecks() {
    return {checkIdentificationTab, fullCheckOf};
}

FrmQZNModel returnFormModel(FrmQZNModel::Services services) {
    return FrmQZNModel(std::move(services), returnFormChecks());
}

} // namespace kvr
