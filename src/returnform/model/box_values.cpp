#include "box_values.h"

#include "vb_format.h"
#include "vb_number.h"

#include <cmath>
#include <optional>

namespace kvr::boxes {

double read(const QString& text) {
    // A whole number below 10^15 is its own rounding: shown without decimals
    // and read back, it is the same number (a zero reads as 0, never -0).
    if (const std::optional<double> number = vb::ToNumber(text);
        number && std::fabs(*number) < 1e15 && *number == std::trunc(*number)) {
        return *number == 0 ? 0.0 : *number;
    }
    return vb::Val(vb::Format(text, QStringLiteral("###########0")));
}

double rawSign(const QString& text) {
    return vb::Val(text);
}

QString format(double amount, const QString& picture) {
    return vb::Format(amount, picture);
}

} // namespace kvr::boxes
