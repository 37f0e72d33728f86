#pragma once

#include "input_file.h"
#include "page_canvas.h"

#include <cstdlib>

namespace kvr::fuzz {

// A canvas that checks every drawing a report or a replay makes: positions
// within a page's bounds and font sizes a page can hold; counts the calls.
class BoundedCanvas final : public PageCanvas {
public:
    long calls = 0;

    void text(int x, int y, const QString& value, bool bold, int size) override {
        (void)value;
        (void)bold;
        checkPoint(x, y);
        if (size < 0 || size > spool::kMaxFontSize) {
            fail("a text in a font size no page holds");
        }
        ++calls;
    }
    void rect(int x1, int y1, int x2, int y2) override {
        checkPoint(x1, y1);
        checkPoint(x2, y2);
        ++calls;
    }
    void newPage() override { ++calls; }

private:
    static void checkPoint(int x, int y) {
        if (std::abs(x) > spool::kMaxTwips || std::abs(y) > spool::kMaxTwips) {
            fail("a drawing off every page");
        }
    }
};

} // namespace kvr::fuzz
