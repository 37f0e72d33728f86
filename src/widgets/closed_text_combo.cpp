#include "closed_text_combo.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace kvr {

ClosedTextComboBox::ClosedTextComboBox(QWidget* parent) : QComboBox(parent) {}

void ClosedTextComboBox::setClosedLength(int length) {
    if (length == closedLength_) {
        return;
    }
    closedLength_ = length;
    if (length > 0) {
        // As wide as the characters shown and one more, whatever room the
        // row around it leaves.
        setMinimumContentsLength(length + 1);
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
    }
    updateGeometry();
    update();
}

QString ClosedTextComboBox::shownText() const {
    if (closedLength_ <= 0) {
        return currentText();
    }
    QString text = currentText().left(closedLength_);
    while (text.endsWith(u' ')) {
        text.chop(1);
    }
    return text;
}

QSize ClosedTextComboBox::minimumSizeHint() const {
    // The base class keeps the least size it reckoned for its earlier
    // contents length.
    return closedLength_ > 0 ? sizeHint() : QComboBox::minimumSizeHint();
}

void ClosedTextComboBox::paintEvent(QPaintEvent* event) {
    if (closedLength_ <= 0) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = shownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace kvr
