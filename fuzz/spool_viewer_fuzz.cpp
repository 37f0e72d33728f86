// The report spool files the viewer reads back: read as the viewer reads
// them, laid out on its page boxes with and without a page range, every box
// drawn, and replayed on a printer, each drawing checked against the page.
#include "bounded_canvas.h"
#include "input_file.h"
#include "spool_replay.h"

#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

void drawBoxes(const kvr::PreviewPages& pages, kvr::fuzz::BoundedCanvas& canvas) {
    for (const auto& box : pages.boxes) {
        for (const kvr::spool::Command& c : box) {
            kvr::drawCommand(c, canvas);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("REPORTE.PRN"));
    kvr::fuzz::writeInputFile(path, data, size);
    const auto commands = kvr::readSpoolFile(path);
    if (!commands) {
        return 0; // the viewer says the file is missing
    }
    const std::array<kvr::PageRange, 3> ranges{{{}, {true, 1, 1}, {true, 2, 3}}};
    for (const kvr::PageRange& range : ranges) {
        kvr::fuzz::BoundedCanvas screen;
        const kvr::PreviewPages pages = kvr::layoutPreview(*commands, range);
        if (pages.boxes.empty()) {
            kvr::fuzz::fail("a layout without its first box");
        }
        drawBoxes(pages, screen);
        kvr::fuzz::BoundedCanvas printer;
        kvr::replayToPrinter(*commands, range, printer);
    }
    return 0;
}
