#pragma once

#include "page_canvas.h"
#include "spool_format.h"

#include <QPainter>
#include <map>
#include <span>
#include <utility>

class QPagedPaintDevice;

namespace kvr {

// Draws on a QPainter: twips become device pixels at the device's
// resolution; text is Courier New (Liberation Mono where that is installed)
// with its top at y. The canvas sets the painter's font and pen as it draws;
// nothing else draws with the painter while the canvas lives.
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
    // A font of the texts and the height above its base line on the device.
    struct Face {
        QFont font;
        double ascent;
    };
    // The face of a weight and size, made once for the device: a print-out
    // draws tens of thousands of texts in a handful of faces.
    const Face& face(bool bold, int size);

    double scaleX_;
    double scaleY_;
    std::map<std::pair<bool, int>, Face> faces_;
    const Face* current_ = nullptr; // the face the painter holds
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
    PrinterCanvas(QPagedPaintDevice& printer, QPainter& painter)
        : PainterCanvas(painter), printer_(printer) {}
    void newPage() override { pageStarted_ = false; }
    void setLandscape(bool landscape) override { landscape_ = landscape; }
    // The same four sides, each filled as the area its one-pixel pen would
    // cover (square ends included): the printer takes a filled rectangle
    // as it is, where a stroked line is first turned into its outline.
    void rect(int x1, int y1, int x2, int y2) override;

protected:
    void beforeDrawing() override;

private:
    QPagedPaintDevice& printer_;
    bool pageStarted_ = false;
    bool firstPage_ = true;
    bool landscape_ = false;
};

} // namespace kvr
