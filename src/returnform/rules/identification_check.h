#pragma once

#include "frm_qzn_model.h"
#include "validation_rule.h"

namespace kvr {

// The interactive check of the identification tab (ValidaContForm1): walks
// the identification-tab rules in order and stops at the first that fails.
// Then it brings the identification tab (and the rule's inner page) to the
// front, shows the rule's message titled with the form's caption, asks for
// the focus on the rule's control (only when that control is enabled), puts
// the pointer back to the default and answers false. True when every rule
// passes; nothing is changed then.
bool checkIdentificationTab(FrmQZNModel& form);

// The same walk over any group of rules: the first rule that applies and
// fails, nullptr when none does. Shows nothing.
const validation::Rule* firstFailingRule(const validation::RuleGroup& group,
                                         validation::RuleContext& context);

} // namespace kvr
