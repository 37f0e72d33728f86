#include "validation_rule.h"

// Empty stand-ins for the statement and tax groups of the catalogue until
// their rules are in place; removed when they are.
namespace kvr::validation {

const RuleGroup& statementRules() {
    static const RuleGroup group;
    return group;
}

const RuleGroup& taxAndComplementRules() {
    static const RuleGroup group;
    return group;
}

} // namespace kvr::validation
