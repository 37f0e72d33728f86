#pragma once

#include "page_canvas.h"
#include "spool_format.h"

#include <QString>
#include <optional>
#include <vector>

namespace kvr {

// The pages a viewing or a print covers: all, or pages from..to (from 1).
struct PageRange {
    bool active = false;
    int from = 1;
    int to = 1;
    bool covers(int pageIndex) const {
        return !active || (pageIndex + 1 >= from && pageIndex + 1 <= to);
    }
};

// The commands of the spool file at `path` as the viewer reads them; nullopt
// when the path names no file that can be read.
std::optional<std::vector<spool::Command>> readSpoolFile(const QString& path);

// A spool file laid out for the preview: the drawing commands of each page
// box (at least one box, possibly empty) and the back colour tag of box 0.
struct PreviewPages {
    std::vector<std::vector<spool::Command>> boxes;
    bool hasColor = false;
    unsigned int color = 0; // "&H" value of the colour tag
};

// Distributes the commands over page boxes as the viewer does: without a
// range by their page index; with a range only the pages inside it, on boxes
// 0, 1, 2 ... in order.
PreviewPages layoutPreview(const std::vector<spool::Command>& commands, const PageRange& range);

// Replays the file on a printer canvas: commands outside the range are
// skipped, a page break is honoured only while the last command read lies
// inside the range, orientation tags switch the paper.
void replayToPrinter(const std::vector<spool::Command>& commands, const PageRange& range,
                     PageCanvas& printer);

// Draws one text or rectangle command.
void drawCommand(const spool::Command& command, PageCanvas& canvas);

} // namespace kvr
