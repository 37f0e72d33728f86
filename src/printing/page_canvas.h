#pragma once

#include <QString>

namespace kvr {

// A surface the reports draw on in twips from the page's top-left corner:
// a preview page, the printer, or a recorder in tests.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    // Text in Courier New whose top-left corner stands at (x, y).
    virtual void text(int x, int y, const QString& text, bool bold, int size) = 0;
    // The same text one character per row downwards.
    virtual void verticalText(int x, int y, const QString& text, bool bold, int size);
    // The four sides of a rectangle, line width 1.
    virtual void rect(int x1, int y1, int x2, int y2) = 0;
    // Starts a new printer page (ignored by page surfaces of the preview).
    virtual void newPage() {}
    virtual void setLandscape(bool landscape) { (void)landscape; }
};

inline void PageCanvas::verticalText(int x, int y, const QString& value, bool bold, int size) {
    // One character per row of the size's height (a point is 20 twips).
    for (qsizetype i = 0; i < value.size(); ++i) {
        text(x, y + static_cast<int>(i) * size * 20, value.mid(i, 1), bold, size);
    }
}

} // namespace kvr
