// Income-statement boxes: net sales, the profit/loss pairs of the subtotal
// lines and the copy of the result before tax into boxes 100 and 101.
#include "box_values.h"
#include "frm_qzn_model.h"

#include <cmath>
#include <initializer_list>

namespace kvr {

namespace {

// The amount of a statement line. Every line enters by its absolute value:
// whether it adds or subtracts depends on the formula, never on whether the
// user typed it plain or in parentheses.
double line(const BoxStore& store, int box) {
    return std::fabs(boxes::read(store.text(box)));
}

// Adds the lines of `plus` and subtracts those of `minus`.
double statementValue(const BoxStore& store, std::initializer_list<int> plus,
                      std::initializer_list<int> minus) {
    double v = 0;
    for (int box : plus) {
        v += line(store, box);
    }
    for (int box : minus) {
        v -= line(store, box);
    }
    return v;
}

// Writes a profit/loss pair: a profit (or zero) goes into the profit box with
// "(0)" in the loss box; a loss shows "0" in the profit box and its amount in
// parentheses in the loss box. The profit box is written first; each write
// may already recompute the boxes that depend on it.
void writePair(BoxStore& store, int profitBox, int lossBox, double v) {
    if (v >= 0) {
        store.setText(profitBox, boxes::format(v, boxes::F1));
        store.setText(lossBox, QStringLiteral("(0)"));
    } else {
        store.setText(profitBox, QStringLiteral("0"));
        store.setText(lossBox, boxes::format(std::fabs(v), boxes::FP));
    }
}

} // namespace

void FrmQZNModel::Calcular463() {
    const double v = statementValue(boxes_, {461}, {462});
    boxes_.setText(463, v >= 0 ? boxes::format(v, boxes::F1) : QStringLiteral("0"));
}

void FrmQZNModel::Calcular466y467() {
    writePair(boxes_, 466, 467, statementValue(boxes_, {463}, {464}));
}

void FrmQZNModel::Calcular470y471() {
    writePair(boxes_, 470, 471, statementValue(boxes_, {466}, {467, 468, 469}));
}

void FrmQZNModel::Calcular484y485() {
    const double v = statementValue(boxes_, {470, 473, 475, 476, 477}, {471, 472, 478, 480});
    writePair(boxes_, 484, 485, v);
}

void FrmQZNModel::Calcular487y489() {
    writePair(boxes_, 487, 489, statementValue(boxes_, {484}, {485, 486}));
    // The result before tax is also the first line of the tax determination:
    // box 100 takes the profit and box 101 the loss, as shown.
    boxes_.setText(100, boxes_.text(487));
    boxes_.setText(101, boxes_.text(489));
}

void FrmQZNModel::Calcular492y493() {
    writePair(boxes_, 492, 493, statementValue(boxes_, {487}, {489, 490}));
}

} // namespace kvr
