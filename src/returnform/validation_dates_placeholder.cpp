// Stand-in for the period check until the date checks of the validation are
// merged; the merge removes this file.
#include "validation_lookups.h"

namespace kvr::validation {

bool ValidaPer_Ann(const QString& maskedText, const QString& year) {
    if (maskedText.size() != 10 || maskedText.contains(u'_')) {
        return false;
    }
    const int month = maskedText.mid(3, 2).toInt();
    if (month < 1 || month > 12) {
        return false;
    }
    const QString key = maskedText.mid(6, 4) + maskedText.mid(3, 2) + maskedText.left(2);
    return key >= year + QStringLiteral("0101") && key <= year + QStringLiteral("1231");
}

} // namespace kvr::validation
