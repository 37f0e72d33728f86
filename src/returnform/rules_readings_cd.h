#pragma once

#include "validation_rule.h"
#include "vb_number.h"

#include <QString>
#include <functional>
#include <utility>

// What the trial-balance, financial-statement, tax and complementary rules
// read from the return: box texts read back as numbers, the answers of the
// identification tab, the tabs shown, the trial-balance totals, and counts of
// the working detail rows of the return.
namespace kvr::validation::cd {

// A row of a rule table: id, guard (empty: always), test, line, silent mode.
inline Rule rule(QString id, std::function<bool(RuleContext&)> appliesWhen,
                 std::function<bool(RuleContext&)> failsWhen,
                 std::function<QString(RuleContext&)> message, Silent silent) {
    Rule r;
    r.id = std::move(id);
    r.appliesWhen = std::move(appliesWhen);
    r.failsWhen = std::move(failsWhen);
    r.message = std::move(message);
    r.silent = silent;
    return r;
}

// Box texts. empty: the text is ""; blank: "" once the surrounding blanks
// are removed (a text of spaces is blank but not empty).
bool empty(const FrmQZNModel& form, int box);
bool blank(const FrmQZNModel& form, int box);

// A box's shown text read back as a whole number through a mask of digit
// placeholders: separators dropped, parentheses negative, "" counts 0.
double N15(const FrmQZNModel& form, int box); // mask "###############"
double N10(const FrmQZNModel& form, int box); // mask "##########"
double N12(const FrmQZNModel& form, int box); // mask "###########0"
// N15 as a fixed-point currency amount.
vb::Currency Cy15(const FrmQZNModel& form, int box);
// The absolute value of the box through the mask "###########0", read as a
// whole number: a box that is empty or holds no number reads as 0.
double A12(const FrmQZNModel& form, int box);

// Answers. A question is unanswered when neither of its options is chosen.
bool chosen(const FrmQZNModel& form, const QString& pair, int index);
bool unanswered(const FrmQZNModel& form, const QString& pair);
// The return is not a rectification, or it is one that covers the income
// tax (ChkRenta) / the ITF (ChkITF); false while the question is unanswered.
bool incomeTaxScope(const FrmQZNModel& form);
bool itfScope(const FrmQZNModel& form);

// A tab of a tab control: enabled (TabEnabled) and shown (TabVisible).
bool tabEnabled(const FrmQZNModel& form, const QString& tabs, int tab);
bool tabShown(const FrmQZNModel& form, const QString& tabs, int tab);

// Trial-balance total k (1 to 14) as TotalizaBalance left it; 0 before any.
vb::Currency balanceTotal(FrmQZNModel& form, int k);

// The database the rules read: the context's, else the form's.
db::Database& database(RuleContext& c);
// The rows of a working detail table that carry the return's key (document
// type 6, the taxpayer number of the run, the form's period and form number).
int workingRows(RuleContext& c, const QString& table);
// The working financial operations of one kind (1 administered by others,
// 2 administered for third parties) that carry the return's key.
int financialOperations(RuleContext& c, int kind);

// A number held as text, for the comparisons that convert a text strictly:
// a text that is empty or not a number reads as 0.
double numberOrZero(const QString& text);

} // namespace kvr::validation::cd
