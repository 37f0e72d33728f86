#pragma once

#include <QString>

// How the calculations read box texts as numbers and write their results.
namespace kvr::boxes {

// The write formats.
inline const QString F1 = QStringLiteral("###,###,###,##0");                   // plain results
inline const QString F2 = QStringLiteral("###,###,###,##0;(###,###,###,##0)"); // may be negative
inline const QString FP = QStringLiteral("(###,###,###,##0)");                 // losses, credits
inline const QString FP4 = QStringLiteral("(####,###,###,##0)");               // same output as FP
inline const QString F14 = QStringLiteral("####,###,###,##0");                 // same output as F1
inline const QString FM = QStringLiteral("#############;(####,###,###,##0)");  // box 138, mining

// The box-reading rule: the text formatted "###########0" and read by its
// leading number: "1,234" 1234, "(1,234)" -1234, "" 0, "12abc" 12.
double read(const QString& text);

// The raw sign read: the leading number of the text itself ("1,234" 1,
// "(1,234)" 0); only for testing the sign of a result just written.
double rawSign(const QString& text);

// The text of an amount under a format (halves away from zero).
QString format(double amount, const QString& picture);

} // namespace kvr::boxes
