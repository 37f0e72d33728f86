/*
 * Runs the catalogue's groups over one RuleContext in two ways. evaluateAll walks each group's
 * rules in table order and hands every failing rule's line to a callback. evaluateUntilFailure
 * orders the rules with silentSequence and stops at the first failure. Both decide a failure
 * through ruleFails.
 */
#include "validation_run.h"

#include "validation_readings.h"

#include <algorithm>
#include <map>
#include <set>

namespace kvr::validation {

std::vector<const RuleGroup*> catalogueGroups() {
    return {&identificationRules(), &reorganisationRules(), &statementRules(),
            &taxAndComplementRules()};
}

std::vector<const Rule*> silentSequence(const std::vector<const RuleGroup*>& groups) {
    // For a duplicate id, the first rule met keeps the entry.
    std::map<QString, const Rule*> byId;
    std::set<QString> listed; // ids some group's silent order places
    for (const RuleGroup* group : groups) {
        for (const Rule& rule : group->rules) {
            byId.emplace(rule.id, &rule);
        }
        // Filled for all groups before any rule is taken, so a rule placed by a later group's
        // order is not also appended at the end of its own group.
        listed.insert(group->silentOrder.begin(), group->silentOrder.end());
    }
    std::vector<const Rule*> sequence;
    std::set<QString> taken;
    const auto take = [&](const Rule* rule) {
        // Drops unknown ids, Absent rules and ids already taken; for example, A6 is Absent, so it
        // is skipped.
        if (rule != nullptr && rule->silent != Silent::Absent && taken.insert(rule->id).second) {
            sequence.push_back(rule);
        }
    };
    for (const RuleGroup* group : groups) {
        for (const QString& id : group->silentOrder) {
            const auto it = byId.find(id);
            take(it == byId.end() ? nullptr : it->second);
        }
        for (const Rule& rule : group->rules) {
            if (listed.count(rule.id) == 0) {
                take(&rule);
            }
        }
    }
    return sequence;
}

std::vector<const Rule*> silentSequence(const RuleGroup& group) {
    return silentSequence(std::vector<const RuleGroup*>{&group});
}

bool ruleFails(const Rule& rule, RuleContext& ctx) {
    // An empty guard always applies; an empty test never fails.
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
                write(rule.message ? rule.message(ctx) : QString());
            }
        }
    }
}

bool evaluateUntilFailure(RuleContext& ctx) {
    const std::vector<const Rule*> sequence = silentSequence(catalogueGroups());
    return std::none_of(sequence.begin(), sequence.end(),
                        [&ctx](const Rule* rule) { return ruleFails(*rule, ctx); });
}

} // namespace kvr::validation
