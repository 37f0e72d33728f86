#pragma once

#include "db_database.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "validation_rule.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <QString>
#include <cmath>
#include <utility>

// The readings the consistency rules share: answers of option pairs and check
// boxes, box texts and amounts, tab states, list counts and the two scope
// conditions. Every reading goes through the read-only view of the form, so a
// check never marks a control or a box as changed.
namespace kvr::validation {

// The form's controls and boxes for reading only.
inline const ControlRegistry& controlsOf(const RuleContext& ctx) {
    return std::as_const(ctx.form).controls();
}
inline const BoxStore& boxesOf(const RuleContext& ctx) {
    return std::as_const(ctx.form).boxes();
}

// --- Option pairs and check boxes -------------------------------------------

// The element of the pair is selected (index 0 "No", 1 "Si").
inline bool chosen(const RuleContext& ctx, const QString& pair, int index) {
    return controlsOf(ctx).option(pair).isSelected(index);
}
// Neither element of the pair is selected.
inline bool unanswered(const RuleContext& ctx, const QString& pair) {
    return controlsOf(ctx).option(pair).value() < 0;
}
inline bool answered(const RuleContext& ctx, const QString& pair) {
    return !unanswered(ctx, pair);
}
// The element of the pair is enabled (the question is asked).
inline bool optionEnabled(const RuleContext& ctx, const QString& pair, int index) {
    const auto& enabled = controlsOf(ctx).option(pair).enabled;
    return index >= 0 && static_cast<std::size_t>(index) < enabled.size() &&
           enabled[static_cast<std::size_t>(index)];
}
// The question is unanswered while the named element is enabled: the usual
// "answer this question" test, which skips a question an earlier answer closed.
inline bool unansweredWhileEnabled(const RuleContext& ctx, const QString& pair, int index) {
    return unanswered(ctx, pair) && optionEnabled(ctx, pair, index);
}
// A check box's value: 0 unchecked, 1 checked, 2 grey.
inline int checkValue(const RuleContext& ctx, const QString& name) {
    return controlsOf(ctx).check(name).value();
}

// --- Scope conditions -------------------------------------------------------

// The return covers the income tax; the financial-transactions tax.
inline bool incomeTaxScope(const RuleContext& ctx) {
    return ctx.form.coversIncomeTax();
}
inline bool itfScope(const RuleContext& ctx) {
    return ctx.form.coversItf();
}

// --- Texts ------------------------------------------------------------------

// Blank: empty once the surrounding spaces are removed.
inline bool isBlank(const QString& text) {
    return vb::Trim(text).isEmpty();
}

// A text field's or masked edit's text; a combo's selected text.
inline QString fieldText(const RuleContext& ctx, const QString& name) {
    return controlsOf(ctx).field(name).text;
}
inline QString comboText(const RuleContext& ctx, const QString& name) {
    return controlsOf(ctx).combo(name).text();
}
inline bool frameEnabled(const RuleContext& ctx, const QString& name) {
    return controlsOf(ctx).frame(name).enabled;
}

// --- Boxes (TxtValor) -------------------------------------------------------

inline QString boxText(const RuleContext& ctx, int box) {
    return boxesOf(ctx).text(box);
}
inline bool boxEmpty(const RuleContext& ctx, int box) {
    return boxText(ctx, box).isEmpty();
}
inline bool boxBlank(const RuleContext& ctx, int box) {
    return isBlank(boxText(ctx, box));
}
inline bool boxEnabled(const RuleContext& ctx, int box) {
    return boxesOf(ctx).box(box).enabled;
}
inline bool boxLocked(const RuleContext& ctx, int box) {
    return boxesOf(ctx).box(box).locked;
}

// The plain value of a box: the leading number of its text (empty: 0).
inline double boxVal(const RuleContext& ctx, int box) {
    return vb::Val(boxText(ctx, box));
}

// The amount of a box as the rules read it back from its display text: the
// text re-formatted with a picture of digit placeholders (grouping and
// parentheses accepted, rounded to a whole number), then its leading number.
// An empty or blank box, or one that holds no number, reads as 0.
inline double amountOfText(const QString& text, const QString& picture) {
    return vb::Val(vb::Format(text, picture));
}
inline double boxAmount(const RuleContext& ctx, int box,
                        const QString& picture = QStringLiteral("###########0")) {
    return amountOfText(boxText(ctx, box), picture);
}

// The readings of the rule tables by their picture: N15(b), N13(b), N12(b), N10(b).
inline double N15(const RuleContext& ctx, int box) {
    return boxAmount(ctx, box, QStringLiteral("###############"));
}
inline double N13(const RuleContext& ctx, int box) {
    return boxAmount(ctx, box, QStringLiteral("#############"));
}
inline double N12(const RuleContext& ctx, int box) {
    return boxAmount(ctx, box, QStringLiteral("###########0"));
}
inline double N10(const RuleContext& ctx, int box) {
    return boxAmount(ctx, box, QStringLiteral("##########"));
}
// A12(b): the absolute value of the box re-formatted with "###########0" and
// converted as a whole text; an empty text, or one that is no number, reads 0
// instead of failing.
inline double A12(const RuleContext& ctx, int box) {
    const auto value = vb::ToNumber(vb::Format(boxText(ctx, box), QStringLiteral("###########0")));
    return value ? std::fabs(*value) : 0.0;
}

// --- Tabs and lists ---------------------------------------------------------

inline bool tabEnabled(const RuleContext& ctx, const QString& tabs, int tab) {
    return controlsOf(ctx).tabs(tabs).isEnabled(tab);
}
inline bool tabVisible(const RuleContext& ctx, const QString& tabs, int tab) {
    return controlsOf(ctx).tabs(tabs).isVisible(tab);
}
// The number of rows the form's list shows, by its grid ("grdMineria" for
// dtaMineria); the list reads its working table when the return is opened and
// again after every edit.
inline int listCount(RuleContext& ctx, const QString& grid) {
    return ctx.form.list(grid).rowCount();
}

// --- The return's key -------------------------------------------------------

// The taxpayer number of the return: for a new return the first 11
// characters of the taxpayer combo, trimmed; otherwise the RUC field.
inline QString returnRuc(const FrmQZNModel& form) {
    const auto& controls = form.controls();
    return form.iAccion == 0 ? vb::Trim(vb::Left(controls.combo(ctl::CmbRuc).text(), 11))
                             : vb::Trim(vb::Left(controls.field(ctl::txtNumRUC).text, 11));
}

// The number of rows of a working table that belong to the return (its key:
// document type 6, the RUC, the period and the form). The table name is the
// caller's constant, never outside input; the key is bound.
inline int countReturnRows(RuleContext& ctx, const QString& table) {
    if (ctx.db == nullptr)
        return 0;
    const auto& services = ctx.form.services();
    const QVariant total = ctx.db->scalar(
        QStringLiteral("SELECT count(*) AS total FROM %1 WHERE TIP_DOC_D=6 AND DOC_ID_D=? "
                       "AND PERIODO=? AND FORMULARIO=?")
            .arg(table),
        {ctx.ruc, services.periodo, services.formulario});
    return static_cast<int>(vb::Val(total.toString()));
}

} // namespace kvr::validation
