/*
 * Sends the preview's drawing straight to a printer canvas, only recording each element's page
 * index.
 */
#include "preview_printer_target.h"

#include "spool_format.h"

#include <cmath>

namespace kvr {

void PreviewPrinterTarget::text(int x, int y, const QString& text, bool bold, double size,
                                int page) {
    // The canvas takes whole sizes, so a size of 8.5 rounds to 9.
    printer_.text(x, y, text, bold, static_cast<int>(std::lround(size)));
    drawnOn(page);
}

void PreviewPrinterTarget::frame(int x1, int y1, int x2, int y2, int page) {
    printer_.rect(x1, y1, x2, y2);
    drawnOn(page);
}

void PreviewPrinterTarget::tag(const QString& line) {
    const spool::Command c = spool::parseLine(line);
    // Other tags, and orientations other than H or V, change nothing.
    if (c.kind == spool::Command::Kind::Orientation && (c.text == u"H" || c.text == u"V")) {
        printer_.setLandscape(c.text == u"H");
    }
}

} // namespace kvr
