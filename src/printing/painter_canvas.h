#pragma once

#include "page_canvas.h"
#include "spool_format.h"

#include <QPainter>
#include <span>

class QPrinter;

namespace kvr {

// Draws on a QPainter: twips become device pixels at the device's
// resolution; text is Courier New (Liberation Mono where that is installed)
// with its top at y.
class PainterCanvas : public PageCanvas {
public:
    explicit PainterCanvas(QPainter& painter);
    void text(int x, int y, const QString& text, bool bold, int size) override;
    void rect(int x1, int y1, int x2, int y2) override;

protected:
    QPointF at(int x, int y) const;
    virtual void beforeDrawing() {}
    QPainter& painter_;

private:
    double scaleX_;
    double scaleY_;
};

// A page box on screen: `size` filled with `background`, then each text
// and rectangle of `commands` drawn on it.
void paintCommands(QPainter& painter, const QSize& size, const QColor& background,
                   std::span<const spool::Command> commands);

// The printer: pages start when something is drawn on them, so a page break
// at the end of a file leaves no blank sheet; the orientation asked for
// applies from the next page on.
class PrinterCanvas : public PainterCanvas {
public:
    PrinterCanvas(QPrinter& printer, QPainter& painter)
        : PainterCanvas(painter), printer_(printer) {}
    void newPage() override { pageStarted_ = false; }
    void setLandscape(bool landscape) override { landscape_ = landscape; }

protected:
    void beforeDrawing() override;

private:
    QPrinter& printer_;
    bool pageStarted_ = false;
    bool firstPage_ = true;
    bool landscape_ = false;
};

} // namespace kvr
