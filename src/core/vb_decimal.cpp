#include "vb_decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kvr::vb::detail {

namespace {

// The 15 digits of |value| as printed by "%.14e" and the exponent of the first.
void scientific(double value, std::string& digits, int& exponent) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    char mantissa[15];
    mantissa[0] = buf[0];
    std::memcpy(mantissa + 1, buf + 2, 14);
    digits = std::string(mantissa, sizeof mantissa);
    exponent = std::atoi(std::strchr(buf, 'e') + 1);
}

// A whole number below 10^15 has at most fifteen digits, so its "%.14e"
// form is exact: its digits are those of the integer, with nothing to round.
bool isSmallWholeNumber(double value) {
    return std::fabs(value) < 1e15 && value == std::trunc(value);
}

bool restIsZero(const std::string& digits, std::size_t from) {
    for (std::size_t i = from; i < digits.size(); ++i) {
        if (digits[i] != '0') {
            return false;
        }
    }
    return true;
}

} // namespace

bool FixedDigits::isZero() const {
    return restIsZero(integer, 0) && restIsZero(fraction, 0);
}

FixedDigits fixedDigits(double value, int decimals, Rounding rounding) {
    if (decimals < 0) {
        decimals = 0;
    }
    FixedDigits out;
    if (value == 0 || !std::isfinite(value)) {
        out.integer.push_back('0');
        out.fraction.assign(static_cast<std::size_t>(decimals), '0');
        return out;
    }
    if (isSmallWholeNumber(value)) {
        out.integer = std::to_string(static_cast<long long>(std::fabs(value)));
        out.fraction.assign(static_cast<std::size_t>(decimals), '0');
        return out;
    }
    std::string digits;
    int exponent = 0;
    scientific(value, digits, exponent);

    // The decimal point stands after `point` digits of `digits`.
    int point = exponent + 1;
    if (point <= 0) {
        digits = std::string(static_cast<std::size_t>(1 - point), '0') + digits;
        point = 1;
    }
    const std::size_t keep = static_cast<std::size_t>(point + decimals);
    if (digits.size() < keep) {
        digits.append(keep - digits.size(), '0');
    }
    if (digits.size() > keep) {
        const char next = digits[keep];
        bool up = next > '5' || (next == '5' && rounding == Rounding::HalfAwayFromZero);
        if (next == '5' && rounding == Rounding::HalfEven) {
            const bool tie = restIsZero(digits, keep + 1);
            const bool lastOdd = keep > 0 && ((digits[keep - 1] - '0') % 2 == 1);
            up = !tie || lastOdd;
        }
        digits.resize(keep);
        if (up) {
            std::size_t i = keep;
            while (i > 0) {
                --i;
                if (digits[i] == '9') {
                    digits[i] = '0';
                } else {
                    ++digits[i];
                    break;
                }
                if (i == 0) {
                    digits = '1' + digits;
                    ++point;
                }
            }
        }
    }
    out.integer = digits.substr(0, static_cast<std::size_t>(point));
    out.fraction = digits.substr(static_cast<std::size_t>(point));
    const auto firstNonZero = out.integer.find_first_not_of('0');
    out.integer =
        firstNonZero == std::string::npos ? std::string(1, '0') : out.integer.substr(firstNonZero);
    return out;
}

Significant significant(double value) {
    Significant out;
    if (value == 0 || !std::isfinite(value)) {
        return out;
    }
    scientific(value, out.digits, out.exponent);
    const auto last = out.digits.find_last_not_of('0');
    out.digits.resize(last + 1);
    return out;
}

} // namespace kvr::vb::detail
