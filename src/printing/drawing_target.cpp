#include "drawing_target.h"

#include "spool_writer.h"

namespace kvr {

void SpoolTarget::text(int x, int y, const QString& text, bool bold, double size, int page) {
    writer_.positionedText(x, y, text, bold ? -1 : 0, size, page);
    drawnOn(page);
}

void SpoolTarget::frame(int x1, int y1, int x2, int y2, int page) {
    writer_.pEscribeCuadro(x1, y1, x2, y2, page);
    drawnOn(page);
}

void SpoolTarget::pageBreak() {
    writer_.pageBreak();
}

void SpoolTarget::tag(const QString& line) {
    writer_.pEscribeSpool(line);
}

} // namespace kvr
