#include "group_heading.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kvr::details {

namespace {

// Where the heading's text stands, in its own coordinates: centred over the
// part of the heading inside the pan area's viewport; empty when that part
// cannot hold it whole.
QRect textInView(const QLabel& heading, const QWidget& viewport) {
    const QRect inView =
        heading.contentsRect() & QRect(heading.mapFrom(&viewport, QPoint(0, 0)), viewport.size());
    if (inView.isEmpty() || heading.text().isEmpty()) {
        return {};
    }
    const QRect needed =
        QFontMetrics(heading.font())
            .boundingRect(inView, int(heading.alignment()) | Qt::TextWordWrap, heading.text());
    return inView.contains(needed) ? needed : QRect();
}

// Leaves the heading's room for its text (its contents rectangle) to the
// part of it in the viewport; its frame stays around the whole heading.
void fitRoomToView(QLabel& heading, const QWidget& viewport) {
    const int frame = heading.frameWidth();
    const QRect inner = heading.rect().adjusted(frame, frame, -frame, -frame);
    const QRect part = inner & QRect(heading.mapFrom(&viewport, QPoint(0, 0)), viewport.size());
    if (part.isEmpty()) {
        heading.setContentsMargins(inner.width(), 0, 0, 0);
    } else {
        heading.setContentsMargins(part.left() - inner.left(), 0, inner.right() - part.right(), 0);
    }
}

// Paints the heading in place of the label's own painting: its frame over
// its whole width, its text over the part in view; and keeps its room for
// the text to that part as it is laid out.
class TextInView : public QObject {
public:
    TextInView(QLabel& heading, const QWidget& viewport)
        : QObject(&heading), heading_(heading), viewport_(viewport) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &heading_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
            fitRoomToView(heading_, viewport_);
        }
        if (watched != &heading_ || event->type() != QEvent::Paint) {
            return QObject::eventFilter(watched, event);
        }
        QPainter painter(&heading_);
        QStyleOptionFrame frame;
        frame.initFrom(&heading_);
        // The whole heading: its frame rectangle follows its room for the text.
        frame.rect = heading_.rect();
        frame.frameShape = heading_.frameShape();
        frame.lineWidth = heading_.lineWidth();
        frame.midLineWidth = heading_.midLineWidth();
        if (heading_.frameShadow() == QFrame::Sunken) {
            frame.state |= QStyle::State_Sunken;
        } else if (heading_.frameShadow() == QFrame::Raised) {
            frame.state |= QStyle::State_Raised;
        }
        heading_.style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, &heading_);
        const QRect text = textInView(heading_, viewport_);
        if (!text.isEmpty()) {
            heading_.style()->drawItemText(&painter, text, Qt::AlignCenter | Qt::TextWordWrap,
                                           heading_.palette(), heading_.isEnabled(),
                                           heading_.text(), heading_.foregroundRole());
        }
        return true;
    }

private:
    QLabel& heading_;
    const QWidget& viewport_;
};

} // namespace

void showHeadingTextInView(QLabel& heading, const QScrollArea& area) {
    heading.installEventFilter(new TextInView(heading, *area.viewport())); // owned by the heading
    // Panning, or a view of another width, changes the part in view; the
    // text moves within its frame.
    const QWidget& viewport = *area.viewport();
    const auto refit = [&heading, &viewport] {
        fitRoomToView(heading, viewport);
        heading.update();
    };
    QObject::connect(area.horizontalScrollBar(), &QScrollBar::valueChanged, &heading, refit);
    QObject::connect(area.horizontalScrollBar(), &QScrollBar::rangeChanged, &heading, refit);
}

} // namespace kvr::details
