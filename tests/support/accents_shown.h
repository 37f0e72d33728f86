#pragma once

// Whether a control that shows a text has the height the accent of a capital
// needs ("GESTIÓN"): the text is laid out by its font's ascent, centred in
// the control's text room, and the accents above the capitals rise beyond
// the ascent. Measured as each control draws: a text field clips its text
// to the rectangle the style gives its contents, a framed label draws it in
// its contents rectangle within the line of its frame, a closed list in its
// edit field. For the window tests (QtWidgets).
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

namespace kvr::test {

// The capitals with their accents that a name or a description may hold.
inline const QString kAccentedCapitals = QStringLiteral("ÁÉÍÓÚÑÜ");

// The pixels of the accents of a text whose top stands at `textTop` that
// rise above `roomTop`, the highest the control draws them; 0 when they show
// whole.
inline int accentsCutIn(const QFontMetrics& metrics, int textTop, int roomTop) {
    const int accents = textTop + metrics.ascent() + metrics.boundingRect(kAccentedCapitals).top();
    return std::max(0, roomTop - accents);
}

// The room a text field draws its text in, as QLineEdit lays it out.
inline QRect lineEditTextRoom(const QLineEdit& field) {
    QStyleOptionFrame panel;
    panel.initFrom(&field);
    panel.rect = field.contentsRect();
    panel.lineWidth = field.hasFrame()
                          ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &field)
                          : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    panel.features = QStyleOptionFrame::None;
    return field.style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, &field)
        .marginsRemoved(field.textMargins());
}

// The pixels the accents of a capital lose in the control; 0 for a control
// that is no text field, framed label or closed list.
inline int accentsCut(const QWidget& control) {
    const QFontMetrics metrics = control.fontMetrics();
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        // QLineEdit centres its line rounding down, and clips it to its room.
        const QRect room = lineEditTextRoom(*field);
        return accentsCutIn(metrics, room.top() + (room.height() - metrics.height() + 1) / 2,
                            room.top());
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->frameShape() == QFrame::NoFrame) {
            return 0;
        }
        const int margin = label->margin();
        const QRect room =
            label->contentsRect().marginsRemoved(QMargins(margin, margin, margin, margin));
        // A text that wraps is centred as the block of its lines.
        const int height =
            label->wordWrap()
                ? std::max(metrics.boundingRect(room, Qt::TextWordWrap, label->text()).height(),
                           metrics.height())
                : metrics.height();
        int top = room.top();
        if (label->alignment() & Qt::AlignVCenter) {
            top += (room.height() - height) / 2;
        } else if (label->alignment() & Qt::AlignBottom) {
            top += room.height() - height;
        }
        // The frame's line is drawn first: the text may rise to it, not over it.
        return accentsCutIn(metrics, top, label->frameWidth());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        return accentsCutIn(metrics, field.top() + (field.height() - metrics.height()) / 2,
                            field.top());
    }
    return 0;
}

// The controls of the window, shown, that cut the accents of a capital:
// "name (n px)".
inline QStringList controlsCuttingAccents(const QWidget& window) {
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->window() != &window) {
            continue;
        }
        if (const int lost = accentsCut(*control); lost > 0) {
            cut << QStringLiteral("%1 (%2 px)").arg(control->objectName()).arg(lost);
        }
    }
    return cut;
}

} // namespace kvr::test
