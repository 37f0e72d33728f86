#include "cp1252.h"

#include <algorithm>
#include <array>

namespace kvr::cp1252 {

namespace {

// 0x80..0x9F differ from Latin-1; 0 marks the five codes that map to nothing.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QChar decodeChar(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        const char16_t mapped = kHighControls[byte - 0x80];
        // Undefined codes pass through as the C1 control of the same value.
        return QChar(mapped != 0 ? mapped : static_cast<char16_t>(byte));
    }
    return QChar(static_cast<char16_t>(byte));
}

unsigned char encodeChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return static_cast<unsigned char>(u);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u && u != 0) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    if (u >= 0x80 && u <= 0x9F) {
        const char16_t mapped = kHighControls[u - 0x80];
        if (mapped == 0) {
            return static_cast<unsigned char>(u);
        }
    }
    return '?';
}

bool canEncode(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return decodeChar(encodeChar(c)) == c; });
}

QChar upper(QChar c) {
    const QChar capital = c.toUpper();
    return canEncode(QString(capital)) ? capital : c;
}

QString upper(const QString& text) {
    QString out(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), out.begin(), [](QChar c) { return upper(c); });
    return out;
}

int upperKey(int key) {
    if (key < 0 || key > 255) {
        return key;
    }
    return encodeChar(upper(decodeChar(static_cast<unsigned char>(key))));
}

void append(QByteArray& out, const QString& text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* byte = out.data() + start;
    for (const QChar c : text) {
        *byte++ = static_cast<char>(encodeChar(c));
    }
}

QByteArray encode(const QString& text) {
    QByteArray out;
    append(out, text);
    return out;
}

QString decode(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* c = out.data();
    for (const char b : bytes) {
        *c++ = decodeChar(static_cast<unsigned char>(b));
    }
    return out;
}

} // namespace kvr::cp1252
