#pragma once

#include "frm_qzn_model.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kvr::validation {

// What a rule reads: the return form's model, the taxpayer number of the
// return (read once at the start of a run) and the database of its working
// tables. Lookups and readings shared by the rules are free functions over
// this context (validation_lookups.h).
struct RuleContext {
    FrmQZNModel& form;
    QString ruc;
    db::Database* db = nullptr;
};

// How the silent check (the save's answer for the header state) treats a rule
// of the full check.
enum class Silent {
    Same,   // the same test
    Absent, // the silent check does not make it
    Only,   // a test only the silent check makes (it writes no line)
};

// Where the interactive check sends the user when the rule fails: the main
// tab (-1 leaves it), the identification tab (-1 leaves it) and the control
// that takes the focus ("" none; "TxtValor_<n>" for a box).
struct RuleTarget {
    int mainTab = -1;
    int identificationTab = -1;
    QString focus;
};

// What a rule tests: a guard or a failure condition.
using Test = std::function<bool(RuleContext&)>;

// One rule of the consistency catalogue, written once with designated fields:
// its id as the tables name it ("A1"), when it applies (its group's guard and
// its own; left out: always), when it fails, the line it writes (or, in the
// interactive check, the message it shows, which may append a value), how the
// silent check treats it (left out: the same test) and where the interactive
// check sends the user (left out: nowhere). Every field has a default so that
// a table names only the fields it gives.
struct Rule {
    QString id{};
    Test appliesWhen{};
    Test failsWhen{};
    std::function<QString(RuleContext&)> message{};
    Silent silent = Silent::Same;
    RuleTarget target{};
};

// A group of rules in the full check's order, and the ids in the order the
// silent check makes its tests (Silent::Only rules included, Absent ones left out).
struct RuleGroup {
    std::vector<Rule> rules;
    std::vector<QString> silentOrder;
};

// The groups of the catalogue, in the order the full check evaluates them.
const RuleGroup& identificationRules();   // A1-A31: general data, exonerations, mining
const RuleGroup& reorganisationRules();   // B1-B22: reorganisation, ITAN, domicile, Amazon region
const RuleGroup& statementRules();        // C1-C22: trial balance and financial statements
const RuleGroup& taxAndComplementRules(); // D1-D43: tax, debt, complementary information
// F1-F43: the interactive check of the identification tab, in its order.
const RuleGroup& identificationTabRules();

// Rule ids in the order a group's silent check makes them.
inline std::vector<QString> ruleIds(std::initializer_list<const char*> ids) {
    std::vector<QString> out;
    out.reserve(ids.size());
    for (const char* id : ids) {
        out.push_back(QString::fromLatin1(id));
    }
    return out;
}

// A rule that fails writes this text: the message, nothing more.
inline std::function<QString(RuleContext&)> text(const QString& message) {
    return [message](RuleContext&) { return message; };
}

} // namespace kvr::validation
