#include "focus_marking_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace kvr {

namespace {

// Hands the style an option that says the focus is to be shown wherever it
// says the control has it, and gives the option back as it was.
class FocusShown {
public:
    explicit FocusShown(const QStyleOption* option)
        : option_(const_cast<QStyleOption*>(option)), // restored on leaving
          before_(option ? option->state : QStyle::State()) {
        if (option_ && option_->state.testFlag(QStyle::State_HasFocus)) {
            option_->state |= QStyle::State_KeyboardFocusChange;
        }
    }
    ~FocusShown() {
        if (option_) {
            option_->state = before_;
        }
    }
    FocusShown(const FocusShown&) = delete;
    FocusShown& operator=(const FocusShown&) = delete;

private:
    QStyleOption* option_;
    const QStyle::State before_;
};

// A line drawn round `rect` in the colour of a selection: the focus of a
// control whose style shows it no other way.
void drawFocusLine(QPainter& painter, const QRect& rect, const QPalette& palette) {
    painter.save();
    painter.setPen(QPen(palette.highlight(), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

class FocusMarkingStyle final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const FocusShown shown(option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const FocusShown shown(option);
        QProxyStyle::drawControl(element, option, painter, widget);
        if (!option || !option->state.testFlag(State_HasFocus)) {
            return;
        }
        // A default button is drawn as when it has the focus, and a list or
        // text area shows the focus only on a current cell or a cursor: both
        // get a line of their own.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element == CE_PushButton && button &&
            button->features.testFlag(QStyleOptionButton::DefaultButton)) {
            drawFocusLine(*painter, subElementRect(SE_PushButtonContents, option, widget),
                          option->palette);
        } else if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget)) {
            drawFocusLine(*painter, option->rect, option->palette);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const FocusShown shown(option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        // A scroll bar that takes the focus (a dialog's page bar) shows it
        // no other way.
        if (control == CC_ScrollBar && option && option->state.testFlag(State_HasFocus)) {
            drawFocusLine(*painter, option->rect, option->palette);
        }
    }
};

} // namespace

void markEveryFocus() {
    if (!dynamic_cast<FocusMarkingStyle*>(QApplication::style())) {
        QApplication::setStyle(new FocusMarkingStyle); // owned by the application
    }
}

} // namespace kvr
