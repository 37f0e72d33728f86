#include "spool_replay.h"

#include "text_file.h"

namespace kvr {

using Kind = spool::Command::Kind;

namespace {

bool isDrawing(const spool::Command& c) {
    return c.kind == Kind::Text || c.kind == Kind::VerticalText || c.kind == Kind::Box;
}

} // namespace

std::optional<std::vector<spool::Command>> readSpoolFile(const QString& path) {
    const auto lines = readTextLines(path);
    if (!lines) {
        return std::nullopt;
    }
    return spool::parse(*lines);
}

void drawCommand(const spool::Command& c, PageCanvas& canvas) {
    switch (c.kind) {
    case Kind::Text:
        canvas.text(c.x, c.y, c.text, c.bold, c.size);
        break;
    case Kind::VerticalText:
        canvas.verticalText(c.x, c.y, c.text, c.bold, c.size);
        break;
    case Kind::Box:
        canvas.rect(c.x, c.y, c.x2, c.y2);
        break;
    default:
        break;
    }
}

PreviewPages layoutPreview(const std::vector<spool::Command>& commands, const PageRange& range) {
    PreviewPages out;
    out.boxes.resize(1); // box 0 always exists
    int lastPage = 0;    // the page index of the last box loaded
    bool firstOfRange = true;
    for (const spool::Command& c : commands) {
        if (c.kind == Kind::PageCount) {
            lastPage = 0;
            continue;
        }
        if (c.kind == Kind::Color) {
            out.hasColor = true;
            out.color = c.color;
            continue;
        }
        if (!isDrawing(c)) {
            continue;
        }
        const int p = c.page;
        if (!range.active) {
            if (p > 0 && p > lastPage) {
                if (static_cast<std::size_t>(p) >= out.boxes.size()) {
                    out.boxes.resize(static_cast<std::size_t>(p) + 1);
                }
                lastPage = p;
            }
            if (p >= 0 && static_cast<std::size_t>(p) < out.boxes.size()) {
                out.boxes[static_cast<std::size_t>(p)].push_back(c);
            }
            continue;
        }
        if (!range.covers(p)) {
            continue;
        }
        if (p > lastPage) {
            if (!(firstOfRange && range.from >= 2)) {
                out.boxes.emplace_back();
            }
            lastPage = p;
        }
        firstOfRange = false;
        out.boxes.back().push_back(c);
    }
    return out;
}

void replayToPrinter(const std::vector<spool::Command>& commands, const PageRange& range,
                     PageCanvas& printer) {
    int lastDrawnPage = 0;
    for (const spool::Command& c : commands) {
        switch (c.kind) {
        case Kind::Orientation:
            if (c.text == u"H" || c.text == u"V") {
                printer.setLandscape(c.text == u"H");
            }
            break;
        case Kind::NewPage:
            if (range.covers(lastDrawnPage)) {
                printer.newPage();
            }
            break;
        case Kind::Text:
        case Kind::VerticalText:
        case Kind::Box:
            lastDrawnPage = c.page;
            if (range.covers(c.page)) {
                drawCommand(c, printer);
            }
            break;
        default:
            break;
        }
    }
    printer.setLandscape(false);
}

} // namespace kvr
