// Balance-sheet totals: net assets (330), liabilities (342), equity (356)
// and liabilities plus equity (358).
#include "box_values.h"
#include "frm_qzn_model.h"

#include <cmath>
#include <vector>

namespace kvr {

using boxes::read;

namespace {

// The lines of a total: those added with the sign of their own value, and
// those subtracted as an amount (provisions, depreciation, amortisation and
// negative results), however they were typed.
struct TotalLines {
    std::vector<int> plus;
    std::vector<int> minusAbs;
};

bool allEmpty(const BoxStore& store, const TotalLines& lines) {
    return store.allEmpty(lines.plus) && store.allEmpty(lines.minusAbs);
}

double total(const BoxStore& store, const TotalLines& lines) {
    double v = 0;
    for (int box : lines.plus) {
        v += read(store.text(box));
    }
    for (int box : lines.minusAbs) {
        v -= std::fabs(read(store.text(box)));
    }
    return v;
}

const TotalLines kAssets{
    {300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316, 317, 325, 327, 329},
    {303, 328, 326}};
const TotalLines kLiabilities{{331, 332, 333, 335, 336, 337, 338, 339, 340, 341}, {}};
const TotalLines kEquity{{344, 345, 346, 347, 348, 349, 350, 352, 354}, {353, 355}};

} // namespace

void FrmQZNModel::Calcular330() {
    if (allEmpty(boxes_, kAssets)) {
        boxes_.setText(330, QString());
        return;
    }
    boxes_.setText(330, boxes::format(total(boxes_, kAssets), boxes::F2));
}

void FrmQZNModel::Calcular342() {
    if (allEmpty(boxes_, kLiabilities)) {
        boxes_.setText(342, QString());
        return;
    }
    // A negative total shows a leading minus sign, not parentheses.
    boxes_.setText(342, boxes::format(total(boxes_, kLiabilities), boxes::F1));
}

void FrmQZNModel::Calcular356() {
    // No empty test: with every equity line empty the total shows "0".
    boxes_.setText(356, boxes::format(total(boxes_, kEquity), boxes::F2));
}

void FrmQZNModel::Calcular358() {
    const double v = read(boxes_.text(342)) + read(boxes_.text(356));
    boxes_.setText(358, boxes::format(v, boxes::F2));
}

} // namespace kvr
