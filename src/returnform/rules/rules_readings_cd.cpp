/*
 * Reading helpers for the rules. Cy15 turns the N15 reading of a box into a Currency, and
 * balanceTotal parses a form total, falling back to a default Currency when the text does not
 * parse. countWhere counts the rows of a table for this taxpayer, period and form, using the
 * database that database() picks.
 */
#include "rules_readings_cd.h"

#include "validation_readings.h"

#include "error.h"
#include "vb_format.h"
#include "vb_text.h"

#include <cmath>

namespace kvr::validation::cd {

vb::Currency Cy15(const RuleContext& c, int box) {
    return vb::Currency::fromDouble(N15(c, box));
}

vb::Currency balanceTotal(FrmQZNModel& form, int k) {
    return vb::Currency::fromText(form.cyTotalBalance(k)).value_or(vb::Currency());
}

db::Database& database(RuleContext& c) {
    // The context's own database comes first and the form's services database is the fallback.
    // With neither, the rule stops with error 3420.
    db::Database* db = c.db ? c.db : c.form.services().db;
    if (!db) {
        throw Error(3420, QStringLiteral("No hay una base de datos abierta."));
    }
    return *db;
}

namespace {

int countWhere(RuleContext& c, const QString& table, const QString& condition, db::Params params) {
    const FrmQZNModel::Services& s = c.form.services();
    // The taxpayer, period and form are inserted first so they bind to the three fixed
    // placeholders before any that the condition adds.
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
