/*
 * Copies the form's visible state and some calculated members in the constructor, and restore
 * writes them back onto the form. The same overloads compare each kind of state, so restore
 * assigns only what differs. The copy must be taken before the form is changed. Restore looks up
 * each remembered name in the form's registry, so it is meant for the same form.
 */
#include "save_form_entries.h"

#include "frm_qzn_model.h"

#include <utility>

namespace kvr {

namespace {

// Only these seven members are compared. A Box differing in any other member is not written back.
bool same(const Box& a, const Box& b) {
    return a.text == b.text && a.enabled == b.enabled && a.locked == b.locked &&
           a.visible == b.visible && a.color == b.color && a.maxLength == b.maxLength &&
           a.textColor == b.textColor;
}

// Option pairs are compared on value and enabled only.
bool same(const OptionPair& a, const OptionPair& b) {
    return a.value() == b.value() && a.enabled == b.enabled;
}

bool same(const CheckState& a, const CheckState& b) {
    return a.value() == b.value() && a.enabled == b.enabled && a.visible == b.visible;
}

// Combos are compared on items, selected index, enabled, visible and drop width.
bool same(const ComboState& a, const ComboState& b) {
    return a.items() == b.items() && a.listIndex() == b.listIndex() && a.enabled == b.enabled &&
           a.visible == b.visible && a.dropWidth == b.dropWidth;
}

bool same(const TabState& a, const TabState& b) {
    return a.current == b.current && a.enabled == b.enabled && a.visible == b.visible;
}

bool same(const FrameState& a, const FrameState& b) {
    return a.visible == b.visible && a.enabled == b.enabled;
}

// Payment is compared through its FrameState base plus four fields. A difference only in its banks
// does not trigger a write, but when written, the whole remembered state goes back, banks
// included.
bool same(const PaymentState& a, const PaymentState& b) {
    return same(static_cast<const FrameState&>(a), static_cast<const FrameState&>(b)) &&
           a.TipoPago == b.TipoPago && a.CodBanco == b.CodBanco && a.NumCheque == b.NumCheque &&
           a.ImportePagar == b.ImportePagar;
}

// Puts a state back only when it differs, so only what the save changed is
// written again (and redrawn).
template <typename State, typename Get>
void putBack(ControlRegistry& controls, const std::map<QString, State>& taken, Get get) {
    for (const auto& [name, state] : taken) {
        // std::as_const selects the const accessor, so the comparison only reads the control.
        if (!same(get(std::as_const(controls), name), state)) {
            get(controls, name) = state;
        }
    }
}

} // namespace

SaveFormEntries::SaveFormEntries(FrmQZNModel& form) {
    const BoxStore& boxes = std::as_const(form).boxes();
    for (const int n : boxes.numbers()) {
        boxes_.emplace(n, boxes.box(n));
    }
    const ControlRegistry& controls = std::as_const(form).controls();
    for (const ControlDef& def : controls.definitions()) {
        // Frames, buttons and grids share the FrameState map. Text fields, masked edits and labels
        // share the Box map of fields. The payment control is copied separately below, and
        // progress bars are not kept.
        switch (def.kind) {
        case ControlKind::OptionPair:
            options_.emplace(def.name, controls.option(def.name));
            break;
        case ControlKind::CheckBox:
            checks_.emplace(def.name, controls.check(def.name));
            break;
        case ControlKind::ComboBox:
            combos_.emplace(def.name, controls.combo(def.name));
            break;
        case ControlKind::Tabs:
            tabs_.emplace(def.name, controls.tabs(def.name));
            break;
        case ControlKind::Frame:
        case ControlKind::Button:
        case ControlKind::Grid:
            frames_.emplace(def.name, controls.frame(def.name));
            break;
        case ControlKind::TextField:
        case ControlKind::MaskedEdit:
        case ControlKind::Label:
            fields_.emplace(def.name, controls.field(def.name));
            break;
        case ControlKind::Payment:
        case ControlKind::ProgressBar:
            break;
        }
    }
    payment_ = std::as_const(form).payment();
    sCasilla_ = form.sCasilla;
    // cyTotalBalance is numbered from 1, the array from 0. For example, k = 1 goes to index 0 and
    // k = 14 to index 13.
    for (int k = 1; k <= 14; ++k) {
        cyTotalBalance_.at(static_cast<std::size_t>(k - 1)) = form.cyTotalBalance(k);
    }
    gsTasa_ = form.gsTasa;
    sCasilla137_ = form.sCasilla137;
    bHaySaldo881_ = form.bHaySaldo881;
    bHaySaldo882_ = form.bHaySaldo882;
    bHaySaldo883_ = form.bHaySaldo883;
    bHaySaldo884_ = form.bHaySaldo884;
    bHayBalance_ = form.bHayBalance;
    gbHayReinversion_ = form.gbHayReinversion;
    giEstadoDecl_ = form.giEstadoDecl;
}

void SaveFormEntries::restore(FrmQZNModel& form) const {
    BoxStore& boxes = form.boxes();
    for (const auto& [n, box] : boxes_) {
        // Written as the box's state, not as typing: no recalculation runs.
        if (!same(std::as_const(boxes).box(n), box)) {
            boxes.box(n) = box;
        }
    }
    ControlRegistry& controls = form.controls();
    putBack(
        controls, options_, [](auto& c, const QString& name) -> auto& { return c.option(name); });
    putBack(
        controls, checks_, [](auto& c, const QString& name) -> auto& { return c.check(name); });
    putBack(
        controls, combos_, [](auto& c, const QString& name) -> auto& { return c.combo(name); });
    putBack(
        controls, tabs_, [](auto& c, const QString& name) -> auto& { return c.tabs(name); });
    putBack(
        controls, frames_, [](auto& c, const QString& name) -> auto& { return c.frame(name); });
    putBack(
        controls, fields_, [](auto& c, const QString& name) -> auto& { return c.field(name); });
    // Payment is written back only when it differs.
    if (!same(std::as_const(form).payment(), payment_)) {
        form.payment() = payment_;
    }
    // The calculated members are assigned unconditionally, without comparison.
    form.sCasilla = sCasilla_;
    for (int k = 1; k <= 14; ++k) {
        form.cyTotalBalance(k) = cyTotalBalance_.at(static_cast<std::size_t>(k - 1));
    }
    form.gsTasa = gsTasa_;
    form.sCasilla137 = sCasilla137_;
    form.bHaySaldo881 = bHaySaldo881_;
    form.bHaySaldo882 = bHaySaldo882_;
    form.bHaySaldo883 = bHaySaldo883_;
    form.bHaySaldo884 = bHaySaldo884_;
    form.bHayBalance = bHayBalance_;
    form.gbHayReinversion = gbHayReinversion_;
    form.giEstadoDecl = giEstadoDecl_;
}

} // namespace kvr
