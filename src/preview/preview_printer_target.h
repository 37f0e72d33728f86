#pragma once

#include "drawing_target.h"
#include "page_canvas.h"

// The printer as a drawing target of the preview: every element goes onto
// the printer's current sheet whatever its page index; a page break starts
// the next sheet (lazily, so no blank sheet is left), an orientation tag
// turns the sheets that follow.
namespace kvr {

class PreviewPrinterTarget final : public DrawingTarget {
public:
    explicit PreviewPrinterTarget(PageCanvas& printer) : printer_(printer) {}

    void text(int x, int y, const QString& text, bool bold, double size, int page) override;
    void frame(int x1, int y1, int x2, int y2, int page) override;
    void pageBreak() override { printer_.newPage(); }
    void tag(const QString& line) override;

private:
    PageCanvas& printer_;
};

} // namespace kvr
