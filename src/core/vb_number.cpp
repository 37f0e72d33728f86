#include "vb_number.h"

#include "error.h"
#include "vb_decimal.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace kvr::vb {

using detail::fixedDigits;
using detail::Rounding;

namespace {

__extension__ typedef __int128 Int128;

bool isSkippedBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

double radixValue(const QString& text, int from, int radix) {
    double value = 0;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isSkippedBlank(c)) {
            continue;
        }
        const int digit = c.isDigit() ? c.digitValue()
                          : (radix == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
                              ? c.toUpper().unicode() - u'A' + 10
                              : -1;
        if (digit < 0 || digit >= radix) {
            break;
        }
        value = value * radix + digit;
    }
    return value;
}

// Reads digits, one point and an exponent from `s` into a C numeric text.
// Returns the number of characters consumed from `s` (0 when no digit was read).
int scanDecimal(const QString& s, int from, bool skipBlanks, bool allowGrouping, std::string& out) {
    int i = from;
    bool digits = false;
    bool point = false;
    auto skip = [&] {
        while (skipBlanks && i < s.size() && isSkippedBlank(s.at(i))) {
            ++i;
        }
    };
    for (skip(); i < s.size(); ++i, skip()) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            out.push_back(static_cast<char>(c.unicode()));
            digits = true;
        } else if (c == u'.' && !point) {
            out.push_back('.');
            point = true;
        } else if (c == u',' && allowGrouping && !point && digits) {
            continue;
        } else {
            break;
        }
    }
    if (!digits) {
        return 0;
    }
    if (i < s.size() && (s.at(i).toUpper() == u'E' || s.at(i).toUpper() == u'D')) {
        int j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-')) {
            exponent.push_back(static_cast<char>(s.at(j).unicode()));
            ++j;
        }
        const int start = j;
        while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 128) {
            exponent.push_back(static_cast<char>(s.at(j).unicode()));
            ++j;
        }
        if (j > start) {
            out += exponent;
            i = j;
        }
    }
    return i - from;
}

// A text of 1 to 15 ASCII digits and nothing else, read exactly; nullopt for
// any other text, which the general reading takes.
std::optional<double> plainDigits(QStringView text) {
    if (text.isEmpty() || text.size() > 15) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return static_cast<double>(value);
}

// The C numeric text written by scanDecimal, as strtod reads it. Fifteen
// digits or fewer without an exponent are read directly: the digits as a whole
// number and the power of ten of the decimals are both exact doubles, and
// their quotient is rounded once, as strtod rounds the decimal.
double decimalValue(const std::string& number) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kExactDigits = 15;
    std::int64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (const char c : number) {
        if (c == '.') {
            point = true;
            continue;
        }
        if (c < '0' || c > '9' || ++digits > kExactDigits) {
            return std::strtod(number.c_str(), nullptr);
        }
        whole = whole * 10 + (c - '0');
        decimals += point ? 1 : 0;
    }
    return static_cast<double>(whole) / kPowersOfTen[decimals];
}

// The runtime's numbers are finite: a value too large for a double (Val of
// "1e400") or NaN fits no type and raises overflow wherever it is converted.
double finite(double value) {
    if (!std::isfinite(value)) {
        throw Error(err::Overflow);
    }
    return value;
}

void checkedRange(double rounded, double low, double high) {
    if (!(rounded >= low && rounded <= high)) {
        throw Error(err::Overflow);
    }
}

// Whole numbers below 10^15 are exact in their 15-digit decimal form, so
// every conversion reads them as they are; the conversions below take them
// without rendering them in decimal first.
constexpr double kExactWhole = 1e15;

bool isExactWhole(double value) {
    return std::fabs(value) < kExactWhole && value == std::trunc(value);
}

double roundHalfEven(double value) {
    if (isExactWhole(value)) {
        return value + 0.0; // -0 reads as 0
    }
    const auto digits = fixedDigits(value, 0, Rounding::HalfEven);
    const double magnitude = decimalValue(digits.integer);
    return value < 0 ? -magnitude : magnitude;
}

} // namespace

double Val(const QString& text) {
    int i = 0;
    while (i < text.size() && isSkippedBlank(text.at(i))) {
        ++i;
    }
    if (i + 1 < text.size() && text.at(i) == u'&') {
        const QChar kind = text.at(i + 1).toUpper();
        if (kind == u'H') {
            return radixValue(text, i + 2, 16);
        }
        if (kind == u'O') {
            return radixValue(text, i + 2, 8);
        }
    }
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (const std::optional<double> whole = plainDigits(QStringView(text).mid(i))) {
        return negative ? -*whole : *whole;
    }
    std::string number;
    if (scanDecimal(text, i, true, false, number) == 0) {
        return 0;
    }
    const double value = decimalValue(number);
    return negative ? -value : value;
}

std::optional<double> ToNumber(const QString& text) {
    QString s = text.trimmed();
    bool negative = false;
    if (s.size() >= 2 && s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    } else if (!s.isEmpty() && (s.at(0) == u'-' || s.at(0) == u'+')) {
        negative = s.at(0) == u'-';
        s = s.mid(1).trimmed();
    }
    std::string number;
    const int used = scanDecimal(s, 0, false, true, number);
    if (used == 0 || used != s.size()) {
        return std::nullopt;
    }
    const double value = decimalValue(number);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

bool IsNumeric(const QString& text) {
    return ToNumber(text).has_value();
}

QString CStr(double value) {
    if (isExactWhole(value)) {
        return QString::number(static_cast<qint64>(value));
    }
    const auto sig = detail::significant(finite(value));
    if (sig.digits.empty()) {
        return QStringLiteral("0");
    }
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::fromStdString(sig.digits);
    const int e = sig.exponent;
    if (e >= 15 || e < -4) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1) {
            mantissa += u'.' + digits.mid(1);
        }
        const QString exp = QString::number(std::abs(e)).rightJustified(2, u'0');
        return sign + mantissa + (e < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + exp;
    }
    if (e < 0) {
        return sign + QStringLiteral("0.") + QString(-e - 1, u'0') + digits;
    }
    const int integerDigits = e + 1;
    if (digits.size() <= integerDigits) {
        return sign + digits + QString(integerDigits - digits.size(), u'0');
    }
    return sign + digits.left(integerDigits) + u'.' + digits.mid(integerDigits);
}

QString Str(double value) {
    QString text = CStr(value);
    const bool negative = text.startsWith(u'-');
    if (negative) {
        text.remove(0, 1);
    }
    if (text.startsWith(QStringLiteral("0."))) {
        text.remove(0, 1);
    }
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + text;
}

int16_t CInt(double value) {
    const double rounded = roundHalfEven(finite(value));
    checkedRange(rounded, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    return static_cast<int16_t>(rounded);
}

int32_t CLng(double value) {
    const double rounded = roundHalfEven(finite(value));
    checkedRange(rounded, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(rounded);
}

uint8_t CByte(double value) {
    const double rounded = roundHalfEven(finite(value));
    checkedRange(rounded, 0, 255);
    return static_cast<uint8_t>(rounded);
}

double Int(double value) {
    return std::floor(finite(value));
}

double Fix(double value) {
    return std::trunc(finite(value));
}

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 922337203685477.0) {
        throw Error(err::Overflow);
    }
    const auto digits = fixedDigits(value, 4, Rounding::HalfEven);
    const int64_t units = std::stoll(digits.integer + digits.fraction);
    return Currency(value < 0 ? -units : units);
}

std::optional<Currency> Currency::fromText(const QString& text) {
    const auto number = ToNumber(text);
    if (!number) {
        return std::nullopt;
    }
    return fromDouble(*number);
}

QString Currency::toText() const {
    const bool negative = units_ < 0;
    // Work on the magnitude as unsigned so the most negative value is safe.
    const uint64_t magnitude =
        negative ? uint64_t(0) - static_cast<uint64_t>(units_) : static_cast<uint64_t>(units_);
    QString text = QString::number(magnitude / 10000);
    QString fraction = QString::number(magnitude % 10000).rightJustified(4, u'0');
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    if (!fraction.isEmpty()) {
        text += u'.' + fraction;
    }
    return negative ? u'-' + text : text;
}

Currency Currency::operator+(Currency other) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(units_, other.units_, &sum)) {
        throw Error(err::Overflow);
    }
    return Currency(sum);
}

Currency Currency::operator-(Currency other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(units_, other.units_, &difference)) {
        throw Error(err::Overflow);
    }
    return Currency(difference);
}

Currency Currency::operator*(Currency other) const {
    const Int128 product = static_cast<Int128>(units_) * other.units_;
    Int128 quotient = product / 10000;
    const Int128 remainder = product % 10000;
    // Halves to even, like every conversion into this type.
    const Int128 twice = remainder < 0 ? -remainder * 2 : remainder * 2;
    if (twice > 10000 || (twice == 10000 && (quotient % 2 != 0))) {
        quotient += product < 0 ? -1 : 1;
    }
    if (quotient > std::numeric_limits<int64_t>::max() ||
        quotient < std::numeric_limits<int64_t>::min()) {
        throw Error(err::Overflow);
    }
    return Currency(static_cast<int64_t>(quotient));
}

} // namespace kvr::vb
