#include "closed_text_combo.h"

#include <QEvent>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace kvr {

namespace {

// The pixel the style's label keeps clear on each side of the edit field.
constexpr int kLabelInset = 1;
// A height no closed box reaches, to measure a wrapped text in.
constexpr int kUnbounded = 1 << 16;

QStyleOptionComboBox closedBoxOption(const QComboBox& combo, int width) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.rect.setWidth(width);
    return option;
}

} // namespace

int comboWidthShowing(const QComboBox& combo, const QString& text) {
    const QFontMetrics metrics = combo.fontMetrics();
    const int advance = metrics.horizontalAdvance(text) + 2 * kLabelInset;
    QStyleOptionComboBox option = closedBoxOption(combo, 0);
    const QStyle& style = *combo.style();
    const QSize contents(advance, std::max(metrics.height(), combo.iconSize().height()));
    option.rect =
        QRect(QPoint(0, 0), style.sizeFromContents(QStyle::CT_ComboBox, &option, contents, &combo));
    // The style's own measure, checked against the edit field it draws in.
    const int room =
        style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
            .width();
    return option.rect.width() + std::max(0, advance - room);
}

ClosedTextComboBox::ClosedTextComboBox(QWidget* parent) : QComboBox(parent) {
    // The widest item is measured again once the items change.
    const QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, &ClosedTextComboBox::itemsChanged);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &ClosedTextComboBox::itemsChanged);
    connect(items, &QAbstractItemModel::modelReset, this, &ClosedTextComboBox::itemsChanged);
    connect(items, &QAbstractItemModel::dataChanged, this, &ClosedTextComboBox::itemsChanged);
    connect(items, &QAbstractItemModel::layoutChanged, this, &ClosedTextComboBox::itemsChanged);
}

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
    itemsChanged();
    update();
}

void ClosedTextComboBox::setTextsItMayHold(const QStringList& texts) {
    mayHold_ = texts;
    itemsChanged();
}

QString ClosedTextComboBox::closedText(QString item) const {
    if (closedLength_ > 0) {
        item = item.left(closedLength_);
    }
    while (item.endsWith(u' ')) {
        item.chop(1);
    }
    return item;
}

QString ClosedTextComboBox::shownText() const {
    return closedLength_ > 0 ? closedText(currentText()) : currentText();
}

QStringList ClosedTextComboBox::closedTexts() const {
    QStringList texts;
    for (int i = 0; i < count(); ++i) {
        texts << closedText(itemText(i));
    }
    for (const QString& text : mayHold_) {
        texts << closedText(text);
    }
    return texts;
}

void ClosedTextComboBox::measure() const {
    if (wholeWidth_ >= 0) {
        return;
    }
    // The widest text and the widest word in the combo's font, measured once.
    const QFontMetrics metrics = fontMetrics();
    const auto widestOf = [&metrics](const QStringList& texts) {
        QString widest;
        int advance = -1;
        for (const QString& text : texts) {
            if (const int width = metrics.horizontalAdvance(text); width > advance) {
                advance = width;
                widest = text;
            }
        }
        return widest;
    };
    const QStringList texts = closedTexts();
    wholeWidth_ = comboWidthShowing(*this, widestOf(texts));
    // A list that shows the first characters of its items keeps them on one line.
    wordWidth_ =
        closedLength_ > 0
            ? wholeWidth_
            : comboWidthShowing(
                  *this, widestOf(texts.join(u' ').split(QRegularExpression(QStringLiteral("\\s+")),
                                                         Qt::SkipEmptyParts)));
}

void ClosedTextComboBox::itemsChanged() {
    wholeWidth_ = -1;
    heightWidth_ = -1;
    // A list that may take more lines grows to the height they need (a
    // closed box is otherwise of one fixed height).
    QSizePolicy policy = sizePolicy();
    const bool wraps = hasHeightForWidth();
    policy.setVerticalPolicy(wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
    updateGeometry();
}

QSize ClosedTextComboBox::sizeHint() const {
    measure();
    QSize size = QComboBox::sizeHint();
    size.setWidth(std::max(size.width(), wholeWidth_));
    return size;
}

QSize ClosedTextComboBox::minimumSizeHint() const {
    measure();
    // The base class keeps the least size it reckoned for its earlier
    // contents length; a list that shows only the first characters of its
    // item is no narrower at its least than they ask. A longer item takes
    // more lines, down to the width of its widest word.
    QSize size = closedLength_ > 0 ? QComboBox::sizeHint() : QComboBox::minimumSizeHint();
    size.setWidth(std::max(wordWidth_, std::min(size.width(), wholeWidth_)));
    return size;
}

bool ClosedTextComboBox::hasHeightForWidth() const {
    measure();
    return minimumSizeHint().width() < wholeWidth_;
}

QRect ClosedTextComboBox::textRoom(int width) const {
    const QStyleOptionComboBox option = closedBoxOption(*this, width);
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(kLabelInset, 0, -kLabelInset, 0);
}

int ClosedTextComboBox::heightForWidth(int width) const {
    measure();
    const int oneLine = QComboBox::sizeHint().height();
    if (width >= wholeWidth_) {
        return oneLine;
    }
    if (heightWidth_ != width) {
        // As high as the longest text needs at this width, whichever is chosen.
        const QRect room(0, 0, textRoom(width).width(), kUnbounded);
        const QFontMetrics metrics = fontMetrics();
        int lines = metrics.height();
        for (const QString& text : closedTexts()) {
            lines = std::max(lines, metrics.boundingRect(room, Qt::TextWordWrap, text).height());
        }
        heightWidth_ = width;
        height_ = oneLine + lines - metrics.height();
    }
    return height_;
}

void ClosedTextComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        itemsChanged();
    }
    QComboBox::changeEvent(event);
}

void ClosedTextComboBox::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    const QRect room = textRoom(width());
    const bool wraps = fontMetrics().horizontalAdvance(shown) > room.width();
    if (closedLength_ <= 0 && !wraps) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (!wraps) {
        option.currentText = shown;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return;
    }
    // The chosen text on the lines its width takes, in the edit field.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    style()->drawItemText(&painter, field.adjusted(kLabelInset, 0, -kLabelInset, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
                          isEnabled(), shown, QPalette::ButtonText);
}

} // namespace kvr
