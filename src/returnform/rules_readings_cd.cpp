/*
 * Reads a return form's state for the validation rules: box texts as plain strings or as numbers
 * passed through a digit mask, option and check answers, tab states, trial-balance totals, and row
 * counts from the working detail tables. The form readers each read one control of the model. The
 * database readers take a rule context, pick its database through database(), and bind the
 * return's key ahead of any condition parameters of their own.
 */
#include "rules_readings_cd.h"

#include "error.h"
#include "vb_format.h"
#include "vb_text.h"

#include <cmath>

namespace kvr::validation::cd {

namespace {

// Formats the box text with the mask and reads the result back with Val, so the mask decides how
// the shown text turns into digits.
double masked(const FrmQZNModel& form, int box, const QString& mask) {
    return vb::Val(vb::Format(form.boxes().text(box), mask));
}

} // namespace

bool empty(const FrmQZNModel& form, int box) {
    return form.boxes().text(box).isEmpty();
}

bool blank(const FrmQZNModel& form, int box) {
    return vb::Trim(form.boxes().text(box)).isEmpty();
}

double N15(const FrmQZNModel& form, int box) {
    return masked(form, box, QStringLiteral("###############"));
}

double N10(const FrmQZNModel& form, int box) {
    return masked(form, box, QStringLiteral("##########"));
}

double N12(const FrmQZNModel& form, int box) {
    return masked(form, box, QStringLiteral("###########0"));
}

vb::Currency Cy15(const FrmQZNModel& form, int box) {
    return vb::Currency::fromDouble(N15(form, box));
}

double A12(const FrmQZNModel& form, int box) {
    // numberOrZero, not Val, reads the formatted text, so a text that is no number gives 0 before
    // the absolute value is taken.
    return std::abs(
        numberOrZero(vb::Format(form.boxes().text(box), QStringLiteral("###########0"))));
}

bool chosen(const FrmQZNModel& form, const QString& pair, int index) {
    return form.controls().option(pair).isSelected(index);
}

bool unanswered(const FrmQZNModel& form, const QString& pair) {
    // A negative option value marks a question with neither option selected.
    return form.controls().option(pair).value() < 0;
}

namespace {

bool rectificationCovers(const FrmQZNModel& form, const QString& check) {
    // Option 0 means the return is no rectification, so it covers every tax; option 1 covers a tax
    // only when that check holds exactly 1.
    if (chosen(form, QStringLiteral("OptRectifica"), 0)) {
        return true;
    }
    return chosen(form, QStringLiteral("OptRectifica"), 1) &&
           form.controls().check(check).value() == 1;
}

} // namespace

bool incomeTaxScope(const FrmQZNModel& form) {
    return rectificationCovers(form, QStringLiteral("ChkRenta"));
}

bool itfScope(const FrmQZNModel& form) {
    return rectificationCovers(form, QStringLiteral("ChkITF"));
}

bool tabEnabled(const FrmQZNModel& form, const QString& tabs, int tab) {
    return form.controls().tabs(tabs).isEnabled(tab);
}

bool tabShown(const FrmQZNModel& form, const QString& tabs, int tab) {
    return form.controls().tabs(tabs).isVisible(tab);
}

vb::Currency balanceTotal(FrmQZNModel& form, int k) {
    // A total whose text does not parse as currency reads as a zero Currency.
    return vb::Currency::fromText(form.cyTotalBalance(k)).value_or(vb::Currency());
}

db::Database& database(RuleContext& c) {
    // The context's database wins over the form's; with neither, error 3420 is thrown instead of a
    // null being dereferenced.
    db::Database* db = c.db ? c.db : c.form.services().db;
    if (!db) {
        throw Error(3420, QStringLiteral("No hay una base de datos abierta."));
    }
    return *db;
}

namespace {

int countWhere(RuleContext& c, const QString& table, const QString& condition, db::Params params) {
    const FrmQZNModel::Services& s = c.form.services();
    // The three key values go first, in the order of the fixed query's placeholders, and are
    // followed by the condition's own parameters.
    params.insert(params.begin(), {c.ruc, s.periodo, s.formulario});
    // The table is one of the rules' own names; every value is bound.
    const QVariant n = database(c).scalar(
        QStringLiteral("SELECT count(*) FROM %1 WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? "
                       "AND PERIODO = ? AND FORMULARIO = ?%2")
            .arg(table, condition),
        params);
    return n.toInt();
}

} // namespace

int workingRows(RuleContext& c, const QString& table) {
    return countWhere(c, table, QString(), {});
}

int financialOperations(RuleContext& c, int kind) {
    return countWhere(c, QStringLiteral("TMPFMBWOPERFIN"), QStringLiteral(" AND ind_tipo_oper = ?"),
                      {kind});
}

double numberOrZero(const QString& text) {
    return vb::ToNumber(text).value_or(0.0);
}

} // namespace kvr::validation::cd
