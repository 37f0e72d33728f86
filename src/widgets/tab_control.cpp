#include "tab_control.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

namespace kvr {

// The bar lies at its full width, every tab shown side by side, and the
// control scrolls it by moving it under its own left end; the toolkit's own
// scrolling, which loses tabs and leaves blank parts once a tab is hidden,
// never runs. The control places the bar again whenever the toolkit lays the
// bar or its tabs out anew.
class TabControl::Bar final : public QTabBar {
public:
    explicit Bar(TabControl& control) : QTabBar(&control), control_(control) {}

    // As narrow as the control's arrows and a part of a tab: the control
    // scrolls the tabs that do not fit.
    QSize minimumSizeHint() const override {
        return {2 * control_.arrowWidth() + 75, sizeHint().height()};
    }

    // The width the tabs shown take side by side: the toolkit lays each out
    // at its size, or at its least size where that is larger.
    int tabsWidth() const {
        int width = 0;
        for (int t = 0; t < count(); ++t) {
            if (isTabVisible(t)) {
                width += std::max(tabSizeHint(t).width(), minimumTabSizeHint(t).width());
            }
        }
        return width;
    }

protected:
    // The tab the focus is drawn on comes into sight with the focus.
    void focusInEvent(QFocusEvent* event) override {
        QTabBar::focusInEvent(event);
        control_.placeBar(true);
    }
    void tabLayoutChange() override {
        QTabBar::tabLayoutChange();
        control_.placeBar(false);
    }
    void moveEvent(QMoveEvent* event) override {
        QTabBar::moveEvent(event);
        control_.barMoved();
    }
    void resizeEvent(QResizeEvent* event) override {
        QTabBar::resizeEvent(event);
        control_.barMoved();
    }

private:
    TabControl& control_;
};

TabControl::TabControl(QWidget* parent)
    : QTabWidget(parent), bar_(new Bar(*this)), arrows_(new QWidget(this)),
      left_(new QToolButton(arrows_)), right_(new QToolButton(arrows_)) {
    // The name the toolkit gives the bar of a tab control.
    bar_->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    setTabBar(bar_);
    bar_->setExpanding(false); // each tab as wide as its caption, the bar as wide as its tabs
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(false);
    arrows_->setAutoFillBackground(true);
    arrows_->hide();
    left_->setObjectName(QStringLiteral("TabScrollLeft"));
    right_->setObjectName(QStringLiteral("TabScrollRight"));
    left_->setArrowType(Qt::LeftArrow);
    right_->setArrowType(Qt::RightArrow);
    for (QToolButton* arrow : {left_, right_}) {
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(left_, &QToolButton::clicked, this, &TabControl::scrollLeft);
    connect(right_, &QToolButton::clicked, this, &TabControl::scrollRight);
    // The bar's own signal: the control's may be blocked while its tab is set.
    connect(bar_, &QTabBar::currentChanged, this, [this] { placeBar(true); });
}

bool TabControl::event(QEvent* event) {
    const bool handled = QTabWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        placeBar(true);
        break;
    case QEvent::LayoutRequest:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        placeBar(false);
        break;
    default:
        break;
    }
    return handled;
}

void TabControl::resizeEvent(QResizeEvent* event) {
    QTabWidget::resizeEvent(event);
    placeBar(true);
}

int TabControl::arrowWidth() const {
    return style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, bar_);
}

QRect TabControl::barRow() const {
    // Where the toolkit lays the bar: its top, height and left end.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QRect row = style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this);
    return {row.x(), row.y(), std::max(0, width() - row.x()), row.height()};
}

void TabControl::barMoved() {
    if (!placing_ && bar_->geometry() != placed_) {
        placeBar(false);
    }
}

void TabControl::placeBar(bool followCurrent) {
    if (placing_) {
        placeAgain_ = true;
        return;
    }
    placing_ = true;
    do {
        placeAgain_ = false;
        const QRect row = barRow();
        const int tabsWidth = bar_->tabsWidth();
        const bool scrolls = tabsWidth > row.width();
        const int arrowsWidth = scrolls ? 2 * arrowWidth() : 0;
        const int sight = std::max(0, row.width() - arrowsWidth);
        const int furthest = std::max(0, tabsWidth - sight);
        if (followCurrent) {
            // The current tab whole in sight.
            const QRect current = bar_->tabRect(bar_->currentIndex());
            if (current.isValid() && current.left() < offset_) {
                offset_ = current.left();
            } else if (current.isValid() && current.right() >= offset_ + sight) {
                offset_ = current.right() + 1 - sight;
            }
        }
        offset_ = std::clamp(offset_, 0, furthest);
        placed_ = QRect(row.x() - offset_, row.y(), tabsWidth, row.height());
        bar_->setMinimumWidth(tabsWidth);
        bar_->setGeometry(placed_);
        left_->setGeometry(0, 0, arrowWidth(), row.height());
        right_->setGeometry(arrowWidth(), 0, arrowWidth(), row.height());
        arrows_->setGeometry(row.x() + sight, row.y(), arrowsWidth, row.height());
        arrows_->setVisible(scrolls);
        arrows_->raise();
        left_->setEnabled(offset_ > 0);
        right_->setEnabled(offset_ < furthest);
    } while (placeAgain_);
    placing_ = false;
}

int TabControl::sightWidth() const {
    return arrows_->isVisible() ? arrows_->x() - barRow().x() : barRow().width();
}

void TabControl::scrollRight() {
    // The first tab shown that ends beyond the arrows, whole in sight.
    const int sightEnd = offset_ + sightWidth();
    for (int t = 0; t < count(); ++t) {
        const QRect tab = bar_->tabRect(t);
        if (bar_->isTabVisible(t) && tab.right() >= sightEnd) {
            offset_ = tab.right() + 1 - sightWidth();
            break;
        }
    }
    placeBar(false);
}

void TabControl::scrollLeft() {
    // The last tab shown that starts left of the control, whole in sight.
    for (int t = count() - 1; t >= 0; --t) {
        const QRect tab = bar_->tabRect(t);
        if (bar_->isTabVisible(t) && tab.left() < offset_) {
            offset_ = tab.left();
            break;
        }
    }
    placeBar(false);
}

} // namespace kvr
