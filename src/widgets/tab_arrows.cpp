#include "tab_arrows.h"

#include <QEvent>
#include <QTabBar>
#include <QToolButton>

namespace kvr {

namespace {

// Enables the right arrow again whenever the toolkit disables it while a
// shown tab ends beyond the tabs' part of the bar.
class RightArrowWatch : public QObject {
public:
    RightArrowWatch(QTabBar& bar, QToolButton& left, QToolButton& right)
        : QObject(&bar), bar_(bar), left_(left), right_(right) {
        right.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &right_ && event->type() == QEvent::EnabledChange && !right_.isEnabled() &&
            shownTabBeyondSight()) {
            right_.setEnabled(true);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool shownTabBeyondSight() const {
        // The arrows stand at the bar's right end; the tabs show left of them.
        const int sightEnd = left_.isVisible() ? left_.x() : bar_.width();
        for (int t = bar_.count() - 1; t >= 0; --t) {
            if (bar_.isTabVisible(t)) {
                return bar_.tabRect(t).right() >= sightEnd;
            }
        }
        return false;
    }

    QTabBar& bar_;
    QToolButton& left_;
    QToolButton& right_;
};

} // namespace

void setUpTabArrows(QTabBar& bar) {
    auto* left = bar.findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"));
    auto* right = bar.findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
    if (left && right) {
        left->setFocusPolicy(Qt::NoFocus);
        right->setFocusPolicy(Qt::NoFocus);
        new RightArrowWatch(bar, *left, *right); // owned by the bar
    }
}

} // namespace kvr
