#include "page_toolbar.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace kvr {

namespace {

// The line round the part of a page in sight while the page's area has the
// focus: it lies over the page (which covers its area's own frame) and lets
// the mouse through.
class PageFocusLine final : public QWidget {
public:
    PageFocusLine(QWidget& page, QWidget& area) : QWidget(&area), page_(page) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!page_.hasFocus()) {
            return;
        }
        QPainter painter(this);
        painter.setPen(QPen(palette().highlight(), 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }

private:
    QWidget& page_;
};

// The keys that move a viewer's page, from its area and from the window's
// other stops, and the focus line kept over the area.
class PageKeys final : public QObject {
public:
    PageKeys(QWidget& window, QWidget& page, QScrollBar& vertical, QScrollBar& horizontal)
        : QObject(&page), window_(window), page_(page), vertical_(vertical),
          horizontal_(horizontal) {
        auto* scrolled = qobject_cast<QAbstractScrollArea*>(&page);
        area_ = scrolled ? scrolled->viewport() : &page;
        line_ = new PageFocusLine(page, *area_); // owned by the area
        line_->resize(area_->size());
        page.setFocusPolicy(Qt::StrongFocus);
        page.installEventFilter(this);
        area_->installEventFilter(this);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
            if (watched == area_) {
                line_->resize(area_->size());
            }
            return false;
        case QEvent::ChildAdded:
            if (watched == area_ && line_) {
                line_->raise(); // over a page box added to the area
            }
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (watched == &page_ && line_) {
                line_->update();
            }
            return false;
        case QEvent::KeyPress:
            // On the page's area first; from another stop, once that stop
            // has left the key to its window.
            return (watched == &page_ || watched == &window_) &&
                   move(static_cast<QKeyEvent&>(*event));
        default:
            return false;
        }
    }

private:
    bool move(QKeyEvent& key) {
        if (key.modifiers() & ~Qt::KeypadModifier) {
            return false; // Ctrl+PageUp and Ctrl+PageDown turn the pages
        }
        QScrollBar* bar = &vertical_;
        QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
        switch (key.key()) {
        case Qt::Key_Up:
            action = QAbstractSlider::SliderSingleStepSub;
            break;
        case Qt::Key_Down:
            action = QAbstractSlider::SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = QAbstractSlider::SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = QAbstractSlider::SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            action = QAbstractSlider::SliderToMinimum;
            break;
        case Qt::Key_End:
            action = QAbstractSlider::SliderToMaximum;
            break;
        case Qt::Key_Left:
            bar = &horizontal_;
            action = QAbstractSlider::SliderSingleStepSub;
            break;
        case Qt::Key_Right:
            bar = &horizontal_;
            action = QAbstractSlider::SliderSingleStepAdd;
            break;
        default:
            return false;
        }
        bar->triggerAction(action);
        key.accept();
        return true;
    }

    QWidget& window_;
    QWidget& page_;
    QScrollBar& vertical_;
    QScrollBar& horizontal_;
    QWidget* area_ = nullptr;
    QPointer<PageFocusLine> line_;
};

} // namespace

void reachPageButtons(QToolBar& bar, QAction& previous, QAction& next) {
    previous.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    next.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    for (QAction* action : {&previous, &next}) {
        action->setShortcutContext(Qt::WindowShortcut);
    }
    for (QAction* action : bar.actions()) {
        if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
            button && !action->text().isEmpty()) {
            button->setFocusPolicy(Qt::StrongFocus);
        }
    }
}

void movePageByKeys(QWidget& window, QWidget& page, QScrollBar& vertical, QScrollBar& horizontal) {
    new PageKeys(window, page, vertical, horizontal); // owned by the page
}

} // namespace kvr
