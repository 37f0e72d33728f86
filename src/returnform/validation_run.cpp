/*
 * Runs the validation rules of four catalogue groups against a context built from the form. A full
 * run writes a line for each failing rule that is not silent-only. A silent run walks each group's
 * silent sequence and stops at the first failure. Both ask ruleFails, which checks whether a rule
 * applies before checking whether it fails.
 */
#include "validation_run.h"

#include "validation_readings.h"

#include <algorithm>
#include <set>

namespace kvr::validation {

std::vector<const RuleGroup*> catalogueGroups() {
    return {&identificationRules(), &reorganisationRules(), &statementRules(),
            &taxAndComplementRules()};
}

// Rules named in silentOrder come first, in that order, then the rest in group order. Unknown ids,
// Absent rules and repeated ids are skipped, so each rule appears at most once.
std::vector<const Rule*> silentSequence(const RuleGroup& group) {
    std::vector<const Rule*> sequence;
    std::set<QString> taken;
    const auto byId = [&group](const QString& id) -> const Rule* {
        const auto it = std::find_if(group.rules.begin(), group.rules.end(),
                                     [&id](const Rule& rule) { return rule.id == id; });
        return it == group.rules.end() ? nullptr : &*it;
    };
    for (const QString& id : group.silentOrder) {
        const Rule* rule = byId(id);
        if (rule != nullptr && rule->silent != Silent::Absent && taken.insert(id).second) {
            sequence.push_back(rule);
        }
    }
    for (const Rule& rule : group.rules) {
        if (rule.silent != Silent::Absent && taken.insert(rule.id).second) {
            sequence.push_back(&rule);
        }
    }
    return sequence;
}

// A rule without appliesWhen always applies; one without failsWhen never fails.
bool ruleFails(const Rule& rule, RuleContext& ctx) {
    if (rule.appliesWhen && !rule.appliesWhen(ctx)) {
        return false;
    }
    return rule.failsWhen && rule.failsWhen(ctx);
}

RuleContext contextOf(FrmQZNModel& form) {
    return RuleContext{form, returnRuc(form), form.services().db};
}

void evaluateAll(RuleContext& ctx, const std::function<void(const QString& line)>& write) {
    for (const RuleGroup* group : catalogueGroups()) {
        for (const Rule& rule : group->rules) {
            if (rule.silent != Silent::Only && ruleFails(rule, ctx)) {
                // A failing rule without a message still writes a line, an empty one.
                write(rule.message ? rule.message(ctx) : QString());
            }
        }
    }
}

// Groups go in catalogue order. The result is true only when no rule in any silent sequence fails.
bool evaluateUntilFailure(RuleContext& ctx) {
    for (const RuleGroup* group : catalogueGroups()) {
        for (const Rule* rule : silentSequence(*group)) {
            if (ruleFails(*rule, ctx)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace kvr::validation
