/*
 * Formats and filters schedule grid cells by their kind, each with a typed and a shown style.
 * Retirements are typed plain and shown in parentheses, and rates are capped at 100. Shown cells
 * carry grouped figures and are stored plain, while the key filters pass digits, or a rate's
 * digits with a single point.
 */
#include "schedule_cells.h"

#include "utilitarios.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <cmath>

namespace kvr::assistants {

namespace {

const QString kGrouped = QStringLiteral("##,###,###,##0");
const QString kPlain = QStringLiteral("#########0");
const QString kInParentheses = QStringLiteral("(#,###,###,##0)");
const QString kRateShown = QStringLiteral("##0.#0");
constexpr double kRateCap = 100;

bool blank(const QString& text) {
    return vb::Trim(text).isEmpty();
}

} // namespace

AmountStyle cellStyle(CellKind kind) {
    switch (kind) {
    case CellKind::Amount:
        return {};
    case CellKind::WideAmount:
        return {11, QStringLiteral("##########0"), 14, kGrouped};
    case CellKind::Retirement:
        return {10, kPlain, 15, kInParentheses};
    case CellKind::Rate:
        return {6, QStringLiteral("###.#0"), 6, kRateShown};
    case CellKind::PeriodTotal:
        return {15, QStringLiteral("##########0"), 15, kGrouped};
    }
    return {};
}

// A rate's largest figure is its cap of 100; every other kind's comes from largestTyped over its
// style.
double largestCell(CellKind kind) {
    return kind == CellKind::Rate ? kRateCap : largestTyped(cellStyle(kind));
}

QString retirementEditForm(const QString& text) {
    if (blank(text)) {
        return text;
    }
    // fabs drops any sign that wholeAmount reads, so the plain edit form never shows one.
    return vb::Format(std::fabs(wholeAmount(text)), kPlain);
}

QString retirementRestForm(const QString& text) {
    if (blank(text)) {
        return text;
    }
    // Typed plain, so never negative here; the absolute value keeps a stray
    // sign from showing as "-(1,500)".
    return vb::Format(std::fabs(wholeAmount(text)), kInParentheses);
}

QString shownTotal(double amount) {
    return vb::Format(amount, kGrouped);
}

// A blank retirement comes back as an empty string rather than its blank text; amounts, wide
// amounts and period totals fall through to the grouped form.
QString shownCell(CellKind kind, const QString& stored) {
    switch (kind) {
    case CellKind::Retirement:
        return blank(stored) ? QString() : retirementRestForm(stored);
    case CellKind::Rate:
        return vb::Format(stored, kRateShown);
    case CellKind::Amount:
    case CellKind::WideAmount:
    case CellKind::PeriodTotal:
        break;
    }
    return vb::Format(stored, kGrouped);
}

// Blank shown text stores as empty; a rate stores in its rate form, every other kind as plain
// digits.
QString storedCell(CellKind kind, const QString& shown) {
    if (blank(shown)) {
        return QString();
    }
    return vb::Format(shown, kind == CellKind::Rate ? kRateShown : kPlain);
}

// Returns 0 for any key that is neither a digit nor backspace.
int digitKey(int key) {
    return key == kKeyBackspace || (key >= '0' && key <= '9') ? key : 0;
}

// The second value is the rate field's length limit after this key: 3 until a point is typed or
// present, then 6 ("100" then "." allows "100.00"); a second point gives key 0 and no limit.
RateKey rateKey(const cUtilitarios& util, int key, const QString& text) {
    const int kept = util.FiltraTeclaNumerica(key, -1, 0, 0);
    const bool hasPoint = text.contains(u'.');
    if (kept == kKeyPoint && hasPoint) {
        return {0, std::nullopt};
    }
    return {kept, kept == kKeyPoint || hasPoint ? 6 : 3};
}

// Only text above 100 is replaced: "150" comes back as 100 in the rate form, while empty or
// in-range text gives nullopt.
std::optional<QString> cappedRate(const QString& text) {
    if (!text.isEmpty() && vb::Val(text) > kRateCap) {
        return vb::Format(kRateCap, kRateShown);
    }
    return std::nullopt;
}

} // namespace kvr::assistants
