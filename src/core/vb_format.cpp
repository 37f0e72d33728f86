#include "vb_format.h"

#include "error.h"
#include "vb_decimal.h"
#include "vb_number.h"

#include <cmath>
#include <map>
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

QString groupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out += u',';
        }
        out += digits.at(i);
    }
    return out;
}

QString render(const Section& s, const FixedDigits& digits) {
    QString integer = QString::fromStdString(digits.integer);
    if (integer == u"0") {
        integer.clear();
    }
    if (integer.size() < s.requiredIntegerDigits) {
        integer = QString(s.requiredIntegerDigits - integer.size(), u'0') + integer;
    }
    if (s.grouping) {
        integer = groupThousands(integer);
    }
    QString fraction = QString::fromStdString(digits.fraction);
    while (fraction.size() > s.requiredDecimals && fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    QString out = s.prefix + integer + s.integerLiterals;
    if (s.hasPoint) {
        out += u'.' + fraction;
    }
    return out + s.suffix;
}

// A picture read into its sections once: the reports format tens of
// thousands of values with a handful of pictures.
struct Picture {
    std::vector<QString> texts;
    std::vector<Section> sections;
};

const Picture& pictureOf(const QString& text) {
    constexpr std::size_t kKept = 64; // more distinct pictures than any run uses
    thread_local std::map<QString, Picture> read;
    if (const auto found = read.find(text); found != read.end()) {
        return found->second;
    }
    if (read.size() >= kKept) {
        read.clear();
    }
    Picture picture;
    picture.texts = splitSections(text);
    for (const QString& section : picture.texts) {
        picture.sections.push_back(parseSection(section));
    }
    return read.emplace(text, std::move(picture)).first->second;
}

} // namespace

QString Format(double value, const QString& picture) {
    if (!std::isfinite(value)) {
        throw Error(err::Overflow); // infinity or NaN has no digits to show
    }
    if (picture.isEmpty()) {
        return CStr(value);
    }
    const Picture& read = pictureOf(picture);
    const std::vector<QString>& texts = read.texts;
    const std::vector<Section>& sections = read.sections;
    // An empty section takes the look of the first one.
    auto sectionAt = [&](std::size_t i) -> const Section& {
        return (i < texts.size() && !texts[i].isEmpty()) ? sections[i] : sections[0];
    };

    const bool negative = value < 0;
    std::size_t chosen = (negative && sections.size() >= 2) ? 1 : 0;
    FixedDigits digits =
        fixedDigits(value, sectionAt(chosen).decimalPlaces, Rounding::HalfAwayFromZero);
    const bool zero = digits.isZero();
    if (zero) {
        // A value that rounds to zero is shown as zero, never as "-0".
        chosen = sections.size() >= 3 ? 2 : 0;
        digits = fixedDigits(0, sectionAt(chosen).decimalPlaces, Rounding::HalfAwayFromZero);
    }
    const Section& section = sectionAt(chosen);
    if (!section.hasPlaceholders) {
        return section.prefix + section.suffix;
    }
    QString out = render(section, digits);
    if (negative && !zero && sections.size() == 1) {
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
