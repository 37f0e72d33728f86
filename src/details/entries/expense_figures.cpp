/*
 * Decides how a service's percentage text leads to the base, reads typed amounts as numbers,
 * computes the base and the tax rounded to cents and formatted for display, and builds the
 * catalogue rule that blanks rates for three countries. The tax rounds its base to cents again
 * before multiplying, so a base read back from its box gives the same tax as the one just
 * computed.
 */
#include "expense_figures.h"

#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr::details {

namespace {

const QString kShown = QStringLiteral("###,###,###,##0.00");
const QString kBaseTypedMarker = QStringLiteral("999.99");

// Two decimals, halves away from zero, on the number's decimal form.
double roundedToCents(double value) {
    return vb::Val(vb::Format(value, QStringLiteral("0.00")));
}

} // namespace

PercentageKind percentageKind(const QString& percentage) {
    const QString trimmed = vb::Trim(percentage);
    if (trimmed.isEmpty()) {
        return PercentageKind::Typed;
    }
    // Only the exact marker after trimming counts as a typed base, so "999.990" falls to Fixed
    // like any other non-empty text.
    return trimmed == kBaseTypedMarker ? PercentageKind::BaseTyped : PercentageKind::Fixed;
}

double amountValue(const QString& text) {
    return vb::ToNumber(vb::Trim(text)).value_or(0.0);
}

QString expenseBase(double expense, double percentage) {
    // With an expense of 1000 and a percentage of 12.5, the product is 125, shown as "125.00".
    return vb::Format(roundedToCents(percentage / 100.0 * expense), kShown);
}

QString expenseTax(double base, double rate) {
    // With a base of 125 and a rate of 30, the tax is 37.5, shown as "37.50".
    return vb::Format(roundedToCents(rate / 100.0 * roundedToCents(base)), kShown);
}

bool ratesBlanked(const QString& country) {
    return country == u"9149" || country == u"9211" || country == u"9764";
}

ServiceRule countryRule(const QString& country) {
    if (!ratesBlanked(country)) {
        // Other countries get an empty rule.
        return {};
    }
    return [](ServiceFigures& figures) {
        figures.rate = QString(6, u' ');
        // Service code 34 keeps its percentage while every other service loses it.
        if (figures.code != u"34") {
            figures.percentage = QString(6, u' ');
        }
    };
}

} // namespace kvr::details
