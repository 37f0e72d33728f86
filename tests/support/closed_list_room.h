#pragma once

// Whether a closed list (a combo box) shows its chosen text whole, whichever
// item is chosen: the text, in the list's font, within the room the style
// leaves it in the edit field of the closed box (a pixel on each side), at
// the size the list has in its window: each of its lines no wider than that
// room (a word never broken) and all of them within its height. A list that
// shows only the first characters of its items is measured on those. For the
// window tests (QtWidgets).
#include <QComboBox>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVariant>

namespace kvr::test {

// The room the closed box leaves its text.
inline QRect closedTextRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    return combo.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
        .adjusted(1, 0, -1, 0);
}

// What the closed box shows of an item, without the blanks that end it: a
// list told to show only the first characters of its items (its property
// closedLength) shows those.
inline QString closedTextOf(const QComboBox& combo, int item) {
    QString text = combo.itemText(item);
    if (const int length = combo.property("closedLength").toInt(); length > 0) {
        text = text.left(length);
    }
    while (text.endsWith(u' ')) {
        text.chop(1);
    }
    return text;
}

// The size the text takes in the room's width, on as many lines as it needs
// there (one when it fits, its words never broken).
inline QSize closedTextSize(const QComboBox& combo, const QString& text, const QRect& room) {
    const QFontMetrics metrics = combo.fontMetrics();
    if (metrics.horizontalAdvance(text) <= room.width()) {
        return {metrics.horizontalAdvance(text), metrics.height()};
    }
    return metrics.boundingRect(QRect(0, 0, room.width(), 1 << 16), Qt::TextWordWrap, text).size();
}

// The items the closed box would cut if chosen: "text (needs WxH, room WxH)".
inline QStringList itemsCutClosed(const QComboBox& combo) {
    QStringList cut;
    const QRect room = closedTextRoom(combo);
    for (int item = 0; item < combo.count(); ++item) {
        const QString text = closedTextOf(combo, item);
        const QSize needs = closedTextSize(combo, text, room);
        if (needs.width() > room.width() || needs.height() > room.height()) {
            cut << QStringLiteral("%1 (needs %2x%3, room %4x%5)")
                       .arg(text)
                       .arg(needs.width())
                       .arg(needs.height())
                       .arg(room.width())
                       .arg(room.height());
        }
    }
    return cut;
}

} // namespace kvr::test
