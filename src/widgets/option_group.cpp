#include "option_group.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace kvr {

namespace {

// The keys of one group's buttons, watched by an event filter.
class OptionGroupKeys : public QObject {
public:
    OptionGroupKeys(const QList<QAbstractButton*>& options, QObject* owner)
        : QObject(owner), options_(options.begin(), options.end()) {
        for (QAbstractButton* option : options) {
            option->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* option = qobject_cast<QAbstractButton*>(watched);
        if (!option) {
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            entered(*option, static_cast<QFocusEvent&>(*event).reason());
            return false;
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
                return false;
            }
            return leave(*option, key.key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (modifiers != Qt::NoModifier) {
                return false;
            }
            move(*option, key.key() == Qt::Key_Right || key.key() == Qt::Key_Down);
            return true;
        default:
            // A space chooses the option the focus stands on, as the button
            // does by itself: every arrival by a key lands on the chosen one.
            return false;
        }
    }

private:
    bool isMember(const QWidget* widget) const {
        for (const QPointer<QAbstractButton>& option : options_) {
            if (option == widget) {
                return true;
            }
        }
        return false;
    }

    static bool reachable(const QAbstractButton* option) {
        return option && option->isEnabled() && option->isVisibleTo(option->window());
    }

    // The group's first option in the window's focus order that can take
    // the focus; nullptr for none.
    QAbstractButton* firstInFocusOrder(QWidget& window) const {
        for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
            auto* option = qobject_cast<QAbstractButton*>(w);
            if (isMember(option) && reachable(option)) {
                return option;
            }
        }
        return nullptr;
    }

    // The option chosen that can take the focus; nullptr for none.
    QAbstractButton* chosenOption() const {
        for (const QPointer<QAbstractButton>& candidate : options_) {
            if (reachable(candidate) && candidate->isChecked()) {
                return candidate;
            }
        }
        return nullptr;
    }

    // The focus came to an option, however it came (Tab, Shift+Tab, a tab
    // control showing its page, the rules, the window becoming active...):
    // it goes on to the chosen option, or to the first one while none is
    // chosen. A click keeps it on the option clicked, which the click then
    // chooses; so does the arrow that chooses it.
    void entered(QAbstractButton& option, Qt::FocusReason reason) {
        if (reason == Qt::MouseFocusReason || moving_) {
            return;
        }
        QAbstractButton* target = chosenOption();
        if (!target) {
            target = firstInFocusOrder(*option.window());
        }
        if (target && target != &option) {
            target->setFocus(reason);
        }
    }

    // Tab or Shift+Tab on an option: the focus leaves the group for the
    // first control in that direction of the window's focus order that is
    // not one of its options. False when there is none (the key then does
    // what it does by itself).
    bool leave(QAbstractButton& option, bool forward) {
        const QWidget* window = option.window();
        QWidget* next = &option;
        while (true) {
            next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
            if (!next || next == &option) {
                return false;
            }
            const bool takesTab = (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
            if (!isMember(next) && takesTab && !next->focusProxy() && next->window() == window &&
                next->isEnabled() && next->isVisibleTo(window)) {
                break;
            }
        }
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    // An arrow key: the next option that can be reached in that direction,
    // round the group, takes the focus and is chosen.
    void move(QAbstractButton& option, bool forward) {
        const auto count = static_cast<int>(options_.size());
        int at = 0;
        while (at < count && options_.at(at) != &option) {
            ++at;
        }
        for (int step = 1; step < count; ++step) {
            const int i = ((forward ? at + step : at - step) % count + count) % count;
            QAbstractButton* target = options_.at(i);
            if (reachable(target)) {
                moving_ = true;
                target->setFocus(Qt::OtherFocusReason);
                moving_ = false;
                if (!target->isChecked()) {
                    target->click();
                }
                return;
            }
        }
    }

    QList<QPointer<QAbstractButton>> options_;
    bool moving_ = false; // an arrow moves the focus to the option it chooses
};

} // namespace

void makeOneTabStop(const QList<QAbstractButton*>& options) {
    if (!options.isEmpty()) {
        new OptionGroupKeys(options, options.first()); // owned by the first option
    }
}

} // namespace kvr
