#include "painter_canvas.h"

#include "spool_replay.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPrinter>

namespace kvr {

namespace {

constexpr double kTwipsPerInch = 1440.0;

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

void PainterCanvas::text(int x, int y, const QString& value, bool bold, int size) {
    beforeDrawing();
    const QFont font = courier(bold, size);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    const QFontMetricsF metrics(font, painter_.device());
    painter_.drawText(at(x, y) + QPointF(0, metrics.ascent()), value);
}

void PainterCanvas::rect(int x1, int y1, int x2, int y2) {
    beforeDrawing();
    painter_.setPen(QPen(Qt::black, 1));
    const QPointF a = at(x1, y1);
    const QPointF b = at(x2, y2);
    painter_.drawLine(QPointF(a.x(), a.y()), QPointF(a.x(), b.y()));
    painter_.drawLine(QPointF(b.x(), a.y()), QPointF(b.x(), b.y()));
    painter_.drawLine(QPointF(a.x(), a.y()), QPointF(b.x(), a.y()));
    painter_.drawLine(QPointF(a.x(), b.y()), QPointF(b.x(), b.y()));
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
