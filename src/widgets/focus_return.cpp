#include "focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace kvr {

namespace {

constexpr char kFocusReturnName[] = "kvrFocusReturn";

// A window the user works in: not a popup (an open list, a menu), a tooltip
// or a window that never takes the keyboard.
bool takesTheKeyboard(const QWidget& window) {
    switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
        break;
    default:
        return false;
    }
    return !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !(window.windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

class FocusReturn final : public QObject {
public:
    explicit FocusReturn(QObject* parent) : QObject(parent) {
        setObjectName(QString::fromLatin1(kFocusReturnName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !takesTheKeyboard(*window)) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Show: {
            QWidget* from = QApplication::activeWindow();
            openers_.insert(window, from != window ? from : nullptr);
            ++shown_;
            break;
        }
        case QEvent::WindowActivate:
            userIn_ = window;
            returningTo_.clear();
            break;
        case QEvent::WindowDeactivate:
            // The window closing loses the activation as it hides: the user
            // was in it. Otherwise the user went to another window.
            if (userIn_ == window && !window->isHidden()) {
                userIn_.clear();
            }
            break;
        case QEvent::Hide:
            // The window the user was in closes, or the one the focus was
            // being given back to closes before the desktop made it active:
            // the focus goes to the window below.
            if (!event->spontaneous() && (userIn_ == window || returningTo_ == window)) {
                userIn_.clear();
                returningTo_.clear();
                backFrom(*window);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Once the window has closed (and the modal loop it ran has ended), the
    // window it closes back onto becomes the active window.
    void backFrom(QWidget& closed) {
        const QPointer<QWidget> opener = openers_.take(&closed);
        QWidget* const parent = closed.parentWidget() ? closed.parentWidget()->window() : nullptr;
        const QPointer<QWidget> below = parent;
        QMetaObject::invokeMethod(
            this,
            [this, opener, below, shownBefore = shown_] {
                if (shown_ != shownBefore) {
                    return; // a window shown since (or this one again) takes the focus
                }
                // A window of the application the user is in already (one
                // that no modal window stops) keeps the focus.
                QWidget* const modal = QApplication::activeModalWidget();
                if (QWidget* active = QApplication::activeWindow();
                    active && (!modal || active == modal)) {
                    return;
                }
                QWidget* target = modal;
                for (QWidget* candidate : {opener.data(), below.data()}) {
                    if (!target && candidate && candidate->isVisible()) {
                        target = candidate;
                    }
                }
                if (target) {
                    returningTo_ = target;
                    target->activateWindow();
                }
            },
            Qt::QueuedConnection);
    }

    // The window active when each window showed: the one it was opened from.
    QHash<QWidget*, QPointer<QWidget>> openers_;
    // How many windows have been shown.
    quint64 shown_ = 0;
    // The window the user is in, while one of the application's is active.
    QPointer<QWidget> userIn_;
    // The window made active again, until the desktop has made it so.
    QPointer<QWidget> returningTo_;
};

} // namespace

void returnFocusOnClose() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application && !application->findChild<QObject*>(QString::fromLatin1(kFocusReturnName),
                                                         Qt::FindDirectChildrenOnly)) {
        application->installEventFilter(new FocusReturn(application));
    }
}

} // namespace kvr
