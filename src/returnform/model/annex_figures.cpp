// What the opening, and any later change of an industry's answer, derives
// from the mining and hydrocarbons working rows of an industry answered Yes:
// the hidden totals that the debt determination reads, the REI flag and box 142.
#include "box_values.h"
#include "error.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "vb_number.h"
#include "working_copies.h"

#include <cstdint>

namespace kvr {

namespace {

// The working rows of the return in a statement table: the condition and its
// parameters; nullopt for a key without a RUC, which has no rows.
struct Rows {
    QString condition;
    db::Params params;
};

std::optional<Rows> returnRows(const QString& ruc, const QString& periodo,
                               const QString& formulario) {
    const QString valid = keyRuc(ruc);
    if (valid.isEmpty()) {
        return std::nullopt;
    }
    return Rows{QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? "
                               "AND FORMULARIO = ?"),
                {valid, periodo, formulario}};
}

// The rows of an industry's statements count only while the return answers
// the industry Yes: the save keeps them only then, so nothing derived from
// rows it drops is stored.
std::optional<Rows> industryRows(const FrmQZNModel& form, QLatin1StringView question,
                                 const QString& ruc, const QString& periodo,
                                 const QString& formulario) {
    if (!form.controls().option(question).isSelected(1)) {
        return std::nullopt;
    }
    return returnRows(ruc, periodo, formulario);
}

// A row carries REI amounts when either REI column holds a text (Null counts
// as empty; "0" is a text).
bool carriesRei(const db::Query& q) {
    return !q.text(0).isEmpty() || !q.text(1).isEmpty();
}

void closeBox142(BoxStore& boxes) {
    boxes.setText(142, QString());
    Box& box = boxes.box(142);
    box.enabled = false;
    box.color = BoxColor::Grey;
}

// A sum read from the totals query: 0 when it is Null (no row, or no value).
double sumOf(const db::Query& q, int column) {
    return q.value(column).isNull() ? 0 : q.value(column).toDouble();
}

} // namespace

void deriveMiningFigures(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key) {
    ControlRegistry& controls = form.controls();
    double favourTreasury = 0;
    double favourTaxpayer = 0;
    double itanNotApplied = 0;
    if (const auto rows =
            industryRows(form, ctl::OptMineria, key.ruc, key.periodo, key.formulario)) {
        db::Query q = db.query(QStringLiteral("SELECT sum(val(ifnull(mto_sld_fa_fis, ''))), "
                                              "sum(val(ifnull(mto_sld_fa_con, ''))), "
                                              "sum(val(ifnull(mto_sld_itan_na, ''))) "
                                              "FROM TMPFQZNMINERIA") +
                                   rows->condition,
                               rows->params);
        if (q.next()) {
            favourTreasury = sumOf(q, 0);
            favourTaxpayer = sumOf(q, 1);
            itanNotApplied = sumOf(q, 2);
        }
    }
    controls.setFieldText(ctl::txtSaldoFavorFisco, boxes::format(favourTreasury, boxes::F1));
    controls.setFieldText(ctl::txtSaldoFavorContrib, boxes::format(favourTaxpayer, boxes::F1));
    controls.setFieldText(ctl::txtTotalSaldoItanNoAplicado, vb::CStr(itanNotApplied));

    // Box 142: the balance updates of the concessions with REI amounts, added
    // as a whole number of 32 bits (halves to even after each row). An update
    // that would take the total beyond that range is left out.
    form.gbHayReinversion = false;
    int32_t total = 0;
    if (const auto rows =
            industryRows(form, ctl::OptMineria, key.ruc, key.periodo, key.formulario)) {
        db::Query q =
            db.query(QStringLiteral("SELECT mto_rei_positi, mto_rei_negati, mto_act_saldo "
                                    "FROM TMPFQZNMINERIA") +
                         rows->condition + QStringLiteral(" ORDER BY nro_anexo, nro_concesion"),
                     rows->params);
        while (q.next()) {
            if (!carriesRei(q)) {
                continue;
            }
            form.gbHayReinversion = true;
            try {
                total = vb::CLng(static_cast<double>(total) + vb::Val(q.text(2)));
            } catch (const Error&) {
                // beyond a whole number of 32 bits: this update does not count
            }
        }
    }
    BoxStore& boxes = form.boxes();
    if (form.gbHayReinversion) {
        boxes.setText(142, boxes::format(total, QStringLiteral("###,###,###,###")));
    } else {
        closeBox142(boxes);
    }
}

void deriveHydrocarbonFigures(FrmQZNModel& form, db::Database& db, const WorkingCopyKey& key) {
    double tax = 0;
    if (const auto rows =
            industryRows(form, ctl::OptHidrocarburos, key.ruc, key.periodo, key.formulario)) {
        db::Query q = db.query(
            QStringLiteral("SELECT sum(val(ifnull(mto_imp_renta, ''))) FROM TMPFQZNHIDROCAR") +
                rows->condition,
            rows->params);
        if (q.next()) {
            tax = sumOf(q, 0);
        }
    }
    form.controls().setFieldText(ctl::txtTotalHidrocar, boxes::format(tax, boxes::F1));

    // The hydrocarbons rows never give box 142 a value; with REI amounts they
    // show it, locked. The flag keeps what the mining rows set.
    BoxStore& boxes = form.boxes();
    if (const auto rows =
            industryRows(form, ctl::OptHidrocarburos, key.ruc, key.periodo, key.formulario)) {
        db::Query q =
            db.query(QStringLiteral("SELECT mto_rei_positi, mto_rei_negati "
                                    "FROM TMPFQZNHIDROCAR") +
                         rows->condition + QStringLiteral(" ORDER BY nro_anexo, nro_lote"),
                     rows->params);
        while (q.next()) {
            if (carriesRei(q)) {
                form.gbHayReinversion = true;
                Box& box = boxes.box(142);
                box.locked = true;
                box.enabled = true;
                box.color = BoxColor::White;
            }
        }
    }
    if (!form.gbHayReinversion) {
        closeBox142(boxes);
    }
}

} // namespace kvr
