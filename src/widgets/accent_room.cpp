#include "accent_room.h"

#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <algorithm>

namespace kvr {

int accentOverhang(const QFontMetrics& metrics) {
    const QRect capitals = metrics.boundingRect(QStringLiteral("ÁÉÍÓÚÑÜ"));
    return std::max(0, -capitals.top() - metrics.ascent());
}

void keepRoomForAccents(QLabel& label) {
    // The text stands centred within the label's margin, inside its frame,
    // and a label as high as it needs (its size hint, its height for a
    // width) counts the margin on every side.
    label.setMargin(std::max(label.margin(), accentOverhang(label.fontMetrics())));
}

} // namespace kvr
