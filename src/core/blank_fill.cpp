#include "blank_fill.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr qsizetype kMostBlanks = 80;

} // namespace

QString fRellenaTexto(const QString& text, int width) {
    const qsizetype missing = std::min<qsizetype>(width - text.size(), kMostBlanks);
    if (missing <= 0) {
        return text;
    }
    return QString(missing, u' ') + text;
}

} // namespace kvr
