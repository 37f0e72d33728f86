#pragma once

#include "validation_rule.h"
#include "vb_number.h"

#include <QString>

// What the trial-balance, financial-statement, tax and complementary rules
// read from the return: box texts read back as numbers, the answers of the
// identification tab, the tabs shown, the trial-balance totals, and counts of
// the working detail rows of the return.
namespace kvr::validation::cd {

// The shared readings (box texts and amounts, answers, scopes, tabs) are in
// validation_readings.h; these are the ones only these rules make.

// N15 of a box as a fixed-point currency amount.
vb::Currency Cy15(const RuleContext& c, int box);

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
