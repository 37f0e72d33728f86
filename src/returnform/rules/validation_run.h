#pragma once

#include "validation_rule.h"

#include <QString>
#include <functional>
#include <vector>

// The evaluation of the consistency catalogue, shared by the full check (every
// rule, one line per failure) and its silent twin (the same rules, stopping at
// the first failure). The form-level frame around it (the taxpayer check, the
// inconsistency file, the closing checks) is FrmQZNValidation.
namespace kvr::validation {

// The groups of the catalogue in the order the full check evaluates them:
// identification I (A), identification II (B), statements (C), tax and
// complementary information (D).
std::vector<const RuleGroup*> catalogueGroups();

// The rules as the silent check makes them, group by group: the ids of the
// group's silent order first (an id may name a rule of another group, which
// the silent check makes earlier or later than the full check does), then
// every rule of the group that no silent order places (so the two checks never
// differ in their rules), less the rules marked Absent (whose test another
// rule makes).
std::vector<const Rule*> silentSequence(const std::vector<const RuleGroup*>& groups);
std::vector<const Rule*> silentSequence(const RuleGroup& group);

// The rule applies (its guard holds, or it has none) and its test fails.
bool ruleFails(const Rule& rule, RuleContext& ctx);

// The context of a run: the form, the return's RUC read now, its database.
RuleContext contextOf(FrmQZNModel& form);

// Every rule of the full check in order; `write` receives the line of each
// failing rule. Rules made by the silent check alone write nothing.
void evaluateAll(RuleContext& ctx, const std::function<void(const QString& line)>& write);

// The silent check's rules in its order: false at the first failing rule,
// true when every rule passes.
bool evaluateUntilFailure(RuleContext& ctx);

} // namespace kvr::validation
