#include "painter_canvas.h"

#include "spool_replay.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>

namespace kvr {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// The frames' pen: one device pixel wide, square ends.
constexpr double kFramePenWidth = 1.0;
QPen framePen() {
    return {Qt::black, kFramePenWidth};
}

QFont courier(bool bold, int size) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(bold);
    font.setPointSize(size > 0 ? size : 8);
    return font;
}

} // namespace

PainterCanvas::PainterCanvas(QPainter& painter)
    : painter_(painter), scaleX_(painter.device()->logicalDpiX() / kTwipsPerInch),
      scaleY_(painter.device()->logicalDpiY() / kTwipsPerInch) {}

QPointF PainterCanvas::at(int x, int y) const {
    return {x * scaleX_, y * scaleY_};
}

const PainterCanvas::Face& PainterCanvas::face(bool bold, int size) {
    const auto key = std::make_pair(bold, size);
    auto found = faces_.find(key);
    if (found == faces_.end()) {
        QFont font = courier(bold, size);
        const double ascent = QFontMetricsF(font, painter_.device()).ascent();
        found = faces_.emplace(key, Face{std::move(font), ascent}).first;
    }
    return found->second;
}

void PainterCanvas::text(int x, int y, const QString& value, bool bold, int size) {
    beforeDrawing();
    const Face& drawn = face(bold, size);
    if (current_ != &drawn) {
        painter_.setFont(drawn.font);
        current_ = &drawn;
    }
    painter_.setPen(Qt::black);
    painter_.drawText(at(x, y) + QPointF(0, drawn.ascent), value);
}

void PainterCanvas::rect(int x1, int y1, int x2, int y2) {
    beforeDrawing();
    painter_.setPen(framePen());
    const QPointF a = at(x1, y1);
    const QPointF b = at(x2, y2);
    painter_.drawLine(QPointF(a.x(), a.y()), QPointF(a.x(), b.y()));
    painter_.drawLine(QPointF(b.x(), a.y()), QPointF(b.x(), b.y()));
    painter_.drawLine(QPointF(a.x(), a.y()), QPointF(b.x(), a.y()));
    painter_.drawLine(QPointF(a.x(), b.y()), QPointF(b.x(), b.y()));
}

void PrinterCanvas::rect(int x1, int y1, int x2, int y2) {
    beforeDrawing();
    const QPointF a = at(x1, y1);
    const QPointF b = at(x2, y2);
    const QLineF sides[] = {{a.x(), a.y(), a.x(), b.y()},
                            {b.x(), a.y(), b.x(), b.y()},
                            {a.x(), a.y(), b.x(), a.y()},
                            {a.x(), b.y(), b.x(), b.y()}};
    constexpr double half = kFramePenWidth / 2;
    QRectF areas[4];
    int filled = 0;
    for (const QLineF& side : sides) {
        if (side.p1() == side.p2()) {
            // A side of no length (a rule's ends) is drawn as the pen draws it.
            painter_.setPen(framePen());
            painter_.drawLine(side);
            continue;
        }
        areas[filled++] =
            QRectF(side.p1(), side.p2()).normalized().adjusted(-half, -half, half, half);
    }
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    painter_.drawRects(areas, filled);
}

void PrinterCanvas::beforeDrawing() {
    if (pageStarted_) {
        return;
    }
    const auto orientation = landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (printer_.pageLayout().orientation() != orientation) {
        printer_.setPageOrientation(orientation);
    }
    if (!firstPage_) {
        printer_.newPage();
    }
    firstPage_ = false;
    pageStarted_ = true;
}

void paintCommands(QPainter& painter, const QSize& size, const QColor& background,
                   std::span<const spool::Command> commands) {
    painter.fillRect(QRect(QPoint(0, 0), size), background);
    PainterCanvas canvas(painter);
    for (const spool::Command& c : commands) {
        drawCommand(c, canvas);
    }
}

} // namespace kvr
