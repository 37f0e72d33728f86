#pragma once

// Whether a text field shows its text whole, measured as the field draws it:
// the field's font against its contents rectangle less its frame, its text
// margins and the margin the field keeps on each side of its text, with room
// to spare on each side so that the text stands clear of the frame. For the
// window tests (QtWidgets).
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <cmath>

namespace kvr::test {

// The margin a line edit keeps between its text area and its text, on each
// side.
inline constexpr int kLineEditTextMargin = 2;

// The width a line edit leaves its text.
inline int textRoom(const QLineEdit& field) {
    QStyleOptionFrame frame;
    frame.initFrom(&field);
    frame.rect = field.contentsRect();
    frame.lineWidth = field.hasFrame()
                          ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &field)
                          : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    if (field.isReadOnly()) {
        frame.state |= QStyle::State_ReadOnly;
    }
    frame.features = QStyleOptionFrame::None;
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &field);
    return contents.marginsRemoved(field.textMargins()).width() - 2 * kLineEditTextMargin;
}

// The width the text takes in the field: its advance and the pixel of the
// cursor beside it.
inline int textWidth(const QLineEdit& field, const QString& text) {
    return static_cast<int>(std::lround(QFontMetricsF(field.font()).horizontalAdvance(text))) + 1;
}

// The room a field keeps between its text and its frame, on each side, beyond
// the line edit's own margin: a quarter of a digit, so that no figure touches
// the edge of its cell.
inline int figureMargin(const QLineEdit& field) {
    return field.fontMetrics().horizontalAdvance(u'0') / 4;
}

// The field shows the text whole, without scrolling it, and clear of its
// frame on both sides.
inline bool showsWhole(const QLineEdit& field, const QString& text) {
    return textWidth(field, text) + 2 * figureMargin(field) <= textRoom(field);
}

// Every text field of the window, shown or not, whose text is cut:
// "name: text (needs n, room m)".
inline QStringList cutFields(const QWidget& window) {
    QStringList cut;
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
        if (!showsWhole(*field, field->text())) {
            cut << QStringLiteral("%1: %2 (needs %3, room %4)")
                       .arg(field->objectName(), field->text())
                       .arg(textWidth(*field, field->text()))
                       .arg(textRoom(*field));
        }
    }
    return cut;
}

} // namespace kvr::test
