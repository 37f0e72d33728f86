#pragma once

#include "vb_format.h"
#include "vb_number.h"

#include <QString>

// The pictures the statements show and read their lines with.
namespace kvr::details::pictures {

// A line's value: the whole number its text holds; the rate with two decimals.
inline const QString kWhole = QStringLiteral("###########0");
inline const QString kRateRead = QStringLiteral("###########0.00");
// An amount shown, and one shown in parentheses.
inline const QString kAmount = QStringLiteral("###,###,###,##0");
inline const QString kParenthesised = QStringLiteral("(###,###,###,##0)");
// A value that may be negative: in parentheses when it is.
inline const QString kSigned = QStringLiteral("###,###,###,##0;(###,###,###,##0)");
// A stored amount shown by the load.
inline const QString kLoadedParenthesised = QStringLiteral("(#####,###,###,##0)");
inline const QString kLoadedAmount = QStringLiteral("#####,###,###,##0");
// The rate while it is edited, once it is left and as it is stored.
inline const QString kRateEdited = QStringLiteral("##0.00");
inline const QString kRateShown = QStringLiteral("###0.00");
inline const QString kRateStored = QStringLiteral("##0.00");
// A loss line without a loss, and a line without an amount.
inline const QString kNoLoss = QStringLiteral("(0)");
inline const QString kZero = QStringLiteral("0");

// The number a text shows through a picture; 0 when it shows none.
inline double numberOf(const QString& text, const QString& picture) {
    return vb::ToNumber(vb::Format(text, picture)).value_or(0.0);
}

} // namespace kvr::details::pictures
