#pragma once

#include <string>

// Decimal rendering of doubles shared by the number conversions and Format.
// Doubles are read through their 15-significant-digit decimal form, as the
// original runtime did, so 2.675 rounds like the decimal 2.675 and float noise
// such as 99.99999999999999 reads back as 100.
namespace kvr::vb::detail {

enum class Rounding { HalfAwayFromZero, HalfEven };

// |value| split into integer digits (no leading zeros, "0" for none) and
// exactly `decimals` fraction digits, rounded as asked.
struct FixedDigits {
    std::string integer;
    std::string fraction;
    bool isZero() const;
};

FixedDigits fixedDigits(double value, int decimals, Rounding rounding);

// The 15 significant digits of |value| without trailing zeros and the decimal
// exponent of the first digit (value = 0.d1d2... x 10^(exponent + 1)).
struct Significant {
    std::string digits; // empty for zero
    int exponent = 0;
};

Significant significant(double value);

} // namespace kvr::vb::detail
