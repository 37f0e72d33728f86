#pragma once

#include "drawing_target.h"

#include <QString>
#include <vector>

// A drawing target that keeps what a page printer draws, in order, so a test
// can look at the texts, frames and page breaks without a spool file.
namespace kvr::test {

struct DrawnText {
    int x, y;
    QString text;
    int page;
};

struct DrawnFrame {
    int x1, y1, x2, y2, page;
};

class RecordingTarget final : public DrawingTarget {
public:
    std::vector<DrawnText> texts;
    std::vector<DrawnFrame> frames;
    int pageBreaks = 0;

    void text(int x, int y, const QString& text, bool /*bold*/, double /*size*/,
              int page) override {
        texts.push_back({x, y, text, page});
        drawnOn(page);
    }
    void frame(int x1, int y1, int x2, int y2, int page) override {
        frames.push_back({x1, y1, x2, y2, page});
        drawnOn(page);
    }
    void pageBreak() override { ++pageBreaks; }
    void tag(const QString& /*line*/) override {}

    // The texts drawn at (x, y) on any page.
    std::vector<DrawnText> textsAt(int x, int y) const {
        std::vector<DrawnText> found;
        for (const DrawnText& t : texts) {
            if (t.x == x && t.y == y) {
                found.push_back(t);
            }
        }
        return found;
    }
};

} // namespace kvr::test
