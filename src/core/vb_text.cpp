#include "vb_text.h"

#include "cp1252.h"

#include "error.h"

namespace kvr::vb {

namespace {

void requireNonNegative(int value) {
    if (value < 0) {
        throw Error(err::InvalidCall);
    }
}

} // namespace

QString LTrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ') {
        ++i;
    }
    return text.mid(i);
}

QString RTrim(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ') {
        --end;
    }
    return text.left(end);
}

QString Trim(const QString& text) {
    return LTrim(RTrim(text));
}

QString Mid(const QString& text, int start) {
    if (start < 1) {
        throw Error(err::InvalidCall);
    }
    return start > text.size() ? QString() : text.mid(start - 1);
}

QString Mid(const QString& text, int start, int length) {
    requireNonNegative(length);
    if (start < 1) {
        throw Error(err::InvalidCall);
    }
    return start > text.size() ? QString() : text.mid(start - 1, length);
}

QString Left(const QString& text, int length) {
    requireNonNegative(length);
    return text.left(length);
}

QString Right(const QString& text, int length) {
    requireNonNegative(length);
    return text.right(length);
}

int Len(const QString& text) {
    return static_cast<int>(text.size());
}

QString UCase(const QString& text) {
    return cp1252::upper(text);
}

QString LCase(const QString& text) {
    return text.toLower();
}

QString Space(int count) {
    requireNonNegative(count);
    return QString(count, u' ');
}

} // namespace kvr::vb
