// Payment, ITF and debt-balance boxes: the financial-transactions tax chain
// (155 -> 157/158 -> 159 -> 160 -> 161/565 -> 165), the balance of the tax
// debt of both columns (146, 165) and the total amount to pay.
#include "box_values.h"
#include "frm_qzn_model.h"

#include <cmath>

namespace kvr {

using boxes::read;

namespace {

// Share of the total payments that may be made by other means without tax.
constexpr double kShareOfPayments = 0.15;
// The ITF rate, 0.08 %, charged twice on the taxable base.
constexpr double kItfRate = 0.08;
constexpr double kItfTimes = 2;

// A balance of the tax debt never shows below zero.
QString debtBalance(double v) {
    return boxes::format(v < 0 ? 0.0 : v, boxes::F2);
}

// Box `target` takes `from` less `less`: "0" when that falls below zero, and
// empty when both are empty.
void setDifferenceOrZero(BoxStore& store, int from, int less, int target) {
    if (store.allEmpty({from, less})) {
        store.setText(target, QString());
        return;
    }
    const double v = read(store.text(from)) - read(store.text(less));
    store.setText(target, v >= 0 ? boxes::format(v, boxes::F1) : QStringLiteral("0"));
}

} // namespace

void FrmQZNModel::Calcular157() {
    setDifferenceOrZero(boxes_, 155, 156, 157);
}

void FrmQZNModel::Calcular158() {
    if (boxes_.isEmpty(155)) {
        boxes_.setText(158, QString());
        return;
    }
    // Keeps the sign of box 155; the text shows the nearest whole unit.
    const double v = read(boxes_.text(155)) * kShareOfPayments;
    boxes_.setText(158, boxes::format(v, boxes::F1));
}

void FrmQZNModel::Calcular159() {
    setDifferenceOrZero(boxes_, 157, 158, 159);
}

void FrmQZNModel::Calcular160() {
    if (boxes_.isEmpty(159)) {
        boxes_.setText(160, QString());
        return;
    }
    const double base = read(boxes_.text(159));
    if (base < 0) {
        boxes_.setText(160, QString());
        return;
    }
    const double v = base * kItfRate / 100 * kItfTimes;
    boxes_.setText(160, boxes::format(v, boxes::F1));
}

void FrmQZNModel::Calcular161() {
    if (boxes_.isEmpty(160)) {
        // Box 565 keeps its text here.
        boxes_.setText(161, QString());
        return;
    }
    const double v = read(boxes_.text(160));
    boxes_.setText(161, v >= 0 ? boxes::format(v, boxes::F1) : QString());
    // The total ITF debt repeats the balance in favour of the treasury.
    boxes_.setText(565, boxes_.text(161));
}

void FrmQZNModel::Calcular146() {
    if (boxes_.allEmpty({505, 141, 144, 145})) {
        boxes_.setText(146, QString());
        return;
    }
    const double v = read(boxes_.text(505)) - std::fabs(read(boxes_.text(141))) -
                     std::fabs(read(boxes_.text(144))) + std::fabs(read(boxes_.text(145)));
    boxes_.setText(146, debtBalance(v));
}

void FrmQZNModel::Calcular165() {
    if (boxes_.allEmpty({565, 163, 164})) {
        boxes_.setText(165, QString());
        return;
    }
    const double v = read(boxes_.text(565)) - std::fabs(read(boxes_.text(163))) +
                     std::fabs(read(boxes_.text(164)));
    boxes_.setText(165, debtBalance(v));
}

QString FrmQZNModel::SaldoDeudaTrib() {
    if (boxes_.allEmpty({180, 181})) {
        return {};
    }
    return boxes::format(read(boxes_.text(180)) + read(boxes_.text(181)), boxes::F1);
}

} // namespace kvr
