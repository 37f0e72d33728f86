/*
 * A PageCanvas that writes each drawing call as one line of `calls`, so a test can compare a whole
 * replay with one QStringList.
 */
#pragma once

#include "page_canvas.h"

#include <QStringList>

namespace kvr::test {

// Records every drawing call as one line of text.
class RecordingCanvas : public PageCanvas {
public:
    QStringList calls;
    void text(int x, int y, const QString& text, bool bold, int size) override {
        // Bold shows as "B" glued to the size, so a bold 8-point text records "text 300 350 B8
        // [pagina 2]".
        calls << QStringLiteral("text %1 %2 %3%4 [%5]")
                     .arg(x)
                     .arg(y)
                     .arg(bold ? "B" : "")
                     .arg(size)
                     .arg(text);
    }
    void rect(int x1, int y1, int x2, int y2) override {
        calls << QStringLiteral("rect %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void newPage() override { calls << QStringLiteral("newPage"); }
    void setLandscape(bool landscape) override {
        calls << QStringLiteral("landscape %1").arg(landscape ? 1 : 0);
    }
};

} // namespace kvr::test
