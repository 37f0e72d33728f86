#include "validation_lookups.h"

#include "vb_number.h"
#include "vb_text.h"

namespace kvr::validation {

namespace {

// A masked "dd/mm/yyyy" text that lies between two "yyyymmdd" bounds (text
// comparison, so the day only counts through it) and has a month from 1 to 12.
// A position not typed ("_") fails at once.
bool maskedDateBetween(const QString& maskedText, const QString& lowest, const QString& highest) {
    if (maskedText.contains(u'_')) {
        return false;
    }
    const QString d =
        vb::Right(maskedText, 4) + vb::Mid(maskedText, 4, 2) + vb::Mid(maskedText, 1, 2);
    if (!(vb::Val(d) > 0)) {
        return false;
    }
    if (d < lowest || d > highest) {
        return false;
    }
    const double month = vb::Val(vb::Trim(vb::Mid(maskedText, 4, 2)));
    return month >= 1 && month <= 12;
}

} // namespace

bool ValidaPer_Ann(const QString& maskedText, const QString& year) {
    return maskedDateBetween(maskedText, year + QStringLiteral("0101"),
                             year + QStringLiteral("1231"));
}

bool ValidaPer(const QString& maskedText, const QDate& today) {
    return maskedDateBetween(maskedText, QStringLiteral("18500101"),
                             today.toString(QStringLiteral("yyyyMMdd")));
}

} // namespace kvr::validation
