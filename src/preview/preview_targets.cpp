/*
 * Implements the preview's drawing targets: the screen's per-page display lists, a tee over two
 * targets and a forwarder to the interpreter's command sink.
 */
#include "preview_targets.h"

#include "error.h"

#include <cmath>

namespace kvr {

using Kind = spool::Command::Kind;

void PreviewPageSet::ensureBoxes(int count) {
    // Boxes only grow; a smaller count leaves them as they are.
    if (count > boxCount()) {
        boxes_.resize(static_cast<std::size_t>(count));
    }
}

void PreviewPageSet::text(int x, int y, const QString& text, bool bold, double size, int page) {
    if (page < 0) {
        return; // no box to draw on: the text is left out, as a failed text is
    }
    // Page + 2 keeps the spare box, so a text on page 2 makes sure boxes 0 to 3 exist.
    ensureBoxes(page + 2);
    keep({.kind = Kind::Text,
          .x = x,
          .y = y,
          .text = text,
          .bold = bold,
          .size = static_cast<int>(std::lround(size)),
          .page = page});
}

void PreviewPageSet::frame(int x1, int y1, int x2, int y2, int page) {
    if (page < 0) {
        throw Error(err::SubscriptOutOfRange);
    }
    // No spare box here: a rectangle on page 2 makes sure only boxes 0 to 2 exist.
    ensureBoxes(page + 1);
    keep({.kind = Kind::Box,
          .x = x1,
          .y = y1,
          .x2 = x2,
          .y2 = y2,
          .text = {},
          .bold = false,
          .size = 0,
          .page = page});
}

void PreviewPageSet::keep(const spool::Command& command) {
    // The index is in range because text and frame grow the boxes before keeping a command.
    boxes_[static_cast<std::size_t>(command.page)].push_back(command);
    drawnOn(command.page);
}

const std::vector<spool::Command>& PreviewPageSet::box(int index) const {
    // A static empty list gives callers a valid reference for any missing box.
    static const std::vector<spool::Command> none;
    if (index < 0 || index >= boxCount()) {
        return none;
    }
    return boxes_[static_cast<std::size_t>(index)];
}

void TeeTarget::text(int x, int y, const QString& text, bool bold, double size, int page) {
    first_.text(x, y, text, bold, size, page);
    second_.text(x, y, text, bold, size, page);
    // The tee records the page itself, so its own last page matches what it forwarded.
    drawnOn(page);
}

void TeeTarget::frame(int x1, int y1, int x2, int y2, int page) {
    first_.frame(x1, y1, x2, y2, page);
    second_.frame(x1, y1, x2, y2, page);
    drawnOn(page);
}

void TeeTarget::pageBreak() {
    first_.pageBreak();
    second_.pageBreak();
}

void TeeTarget::tag(const QString& line) {
    first_.tag(line);
    second_.tag(line);
}

void CommandTarget::text(int x, int y, const QString& text, bool bold, double size, int page) {
    drawnOn(page);
    sink_.pImpritext(pPos(x, y, text, bold, static_cast<int>(std::lround(size)), page));
}

void CommandTarget::frame(int x1, int y1, int x2, int y2, int page) {
    drawnOn(page);
    sink_.pImpritext(pCuadro(x1, y1, x2, y2, page));
}

// A page break marks no page as drawn.
void CommandTarget::pageBreak() {
    sink_.pImpritext(pNuevaHoja());
}

} // namespace kvr
