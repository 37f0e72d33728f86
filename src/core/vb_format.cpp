#include "vb_format.h"

#include "error.h"
#include "vb_decimal.h"
#include "vb_number.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace kvr::vb {

namespace {

using detail::fixedDigits;
using detail::FixedDigits;
using detail::Rounding;

// One section of a picture, split into the parts the renderer needs.
struct Section {
    QString prefix;          // literals before the first placeholder
    QString integerLiterals; // literals between integer placeholders
    QString suffix;          // literals after the last placeholder
    int integerPlaces = 0;
    int requiredIntegerDigits = 0; // from the first "0" to the point
    bool grouping = false;
    bool hasPoint = false;
    int decimalPlaces = 0;
    int requiredDecimals = 0; // up to the last "0" after the point
    bool hasPlaceholders = false;
};

std::vector<QString> splitSections(const QString& picture) {
    std::vector<QString> sections(1);
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < picture.size()) {
            sections.back() += c;
            ++i;
            sections.back() += picture.at(i);
            continue;
        } else if (c == u';' && !quoted) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

Section parseSection(const QString& text) {
    Section s;
    bool afterPoint = false;
    bool seenPlaceholder = false;
    bool pendingComma = false;
    QString pendingLiterals; // literals seen after the last placeholder
    bool quoted = false;
    auto literal = [&](QChar c) {
        if (!seenPlaceholder) {
            s.prefix += c;
        } else {
            pendingLiterals += c;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else {
                literal(c);
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' && i + 1 < text.size()) {
            literal(text.at(++i));
        } else if (c == u'#' || c == u'0') {
            if (!pendingLiterals.isEmpty()) {
                // Literals between placeholders stay with the digits they follow.
                (afterPoint ? s.suffix : s.integerLiterals) += pendingLiterals;
                pendingLiterals.clear();
            }
            if (pendingComma && !afterPoint) {
                s.grouping = true;
            }
            pendingComma = false;
            seenPlaceholder = true;
            s.hasPlaceholders = true;
            if (afterPoint) {
                ++s.decimalPlaces;
                if (c == u'0') {
                    s.requiredDecimals = s.decimalPlaces;
                }
            } else {
                ++s.integerPlaces;
                if (c == u'0' && s.requiredIntegerDigits == 0) {
                    s.requiredIntegerDigits = 1; // counted from here to the point
                } else if (s.requiredIntegerDigits > 0) {
                    ++s.requiredIntegerDigits;
                }
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            s.hasPoint = true;
            s.integerLiterals += pendingLiterals;
            pendingLiterals.clear();
            seenPlaceholder = true;
        } else if (c == u',' && seenPlaceholder && !afterPoint) {
            pendingComma = true;
        } else {
            literal(c);
        }
    }
    s.suffix += pendingLiterals;
    return s;
}

// The section's text for the digits, written in one pass: the integer digits
// padded with the required zeros and grouped by thousands when asked, then
// the decimals without the trailing zeros that are not required.
QString render(const Section& s, const FixedDigits& digits) {
    const std::string_view integer =
        digits.integer == "0" ? std::string_view() : std::string_view(digits.integer);
    const qsizetype integerSize = static_cast<qsizetype>(integer.size());
    const qsizetype padding = std::max<qsizetype>(0, s.requiredIntegerDigits - integerSize);
    const qsizetype places = padding + integerSize;
    std::string_view fraction = digits.fraction;
    while (static_cast<qsizetype>(fraction.size()) > s.requiredDecimals &&
           fraction.ends_with('0')) {
        fraction.remove_suffix(1);
    }
    QString out;
    out.reserve(s.prefix.size() + places + places / 3 + s.integerLiterals.size() + 1 +
                static_cast<qsizetype>(fraction.size()) + s.suffix.size());
    out += s.prefix;
    for (qsizetype i = 0; i < places; ++i) {
        if (s.grouping && i > 0 && (places - i) % 3 == 0) {
            out += u',';
        }
        out += i < padding ? QChar(u'0')
                           : QChar(QLatin1Char(integer[static_cast<std::size_t>(i - padding)]));
    }
    out += s.integerLiterals;
    if (s.hasPoint) {
        out += u'.';
        out += QLatin1StringView(fraction.data(), static_cast<qsizetype>(fraction.size()));
    }
    out += s.suffix;
    return out;
}

// A picture's sections, parsed once: the program formats with a handful of
// pictures, thousands of times each.
struct Picture {
    std::vector<Section> sections;
    std::vector<bool> empty; // an empty section takes the look of the first one

    const Section& at(std::size_t i) const {
        return (i < sections.size() && !empty[i]) ? sections[i] : sections[0];
    }
};

Picture parsePicture(const QString& picture) {
    Picture parsed;
    for (const QString& text : splitSections(picture)) {
        parsed.sections.push_back(parseSection(text));
        parsed.empty.push_back(text.isEmpty());
    }
    return parsed;
}

const Picture& pictureOf(const QString& picture) {
    constexpr qsizetype kMostPictures = 64;
    thread_local QHash<QString, Picture> parsed;
    if (const auto it = parsed.constFind(picture); it != parsed.cend()) {
        return *it;
    }
    if (parsed.size() >= kMostPictures) {
        parsed.clear();
    }
    return *parsed.insert(picture, parsePicture(picture));
}

} // namespace

QString Format(double value, const QString& picture) {
    if (!std::isfinite(value)) {
        throw Error(err::Overflow); // infinity or NaN has no digits to show
    }
    if (picture.isEmpty()) {
        return CStr(value);
    }
    const Picture& parsed = pictureOf(picture);
    const std::size_t count = parsed.sections.size();

    const bool negative = value < 0;
    std::size_t chosen = (negative && count >= 2) ? 1 : 0;
    FixedDigits digits =
        fixedDigits(value, parsed.at(chosen).decimalPlaces, Rounding::HalfAwayFromZero);
    const bool zero = digits.isZero();
    if (zero) {
        // A value that rounds to zero is shown as zero, never as "-0".
        chosen = count >= 3 ? 2 : 0;
        digits = fixedDigits(0, parsed.at(chosen).decimalPlaces, Rounding::HalfAwayFromZero);
    }
    const Section& section = parsed.at(chosen);
    if (!section.hasPlaceholders) {
        return section.prefix + section.suffix;
    }
    QString out = render(section, digits);
    if (negative && !zero && count == 1) {
        out.prepend(u'-');
    }
    return out;
}

QString Format(const QString& text, const QString& picture) {
    const auto number = ToNumber(text);
    if (!number) {
        return text;
    }
    return Format(*number, picture);
}

} // namespace kvr::vb
