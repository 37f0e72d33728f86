// Reads a 200-page report spool file, lays it out for the preview and paints
// page 1, as the viewer does when it opens; prints the median time (target:
// under 200 ms). Runs headless (offscreen).
#include "bench_rounds.h"
#include "painter_canvas.h"
#include "spool_replay.h"
#include "spool_writer.h"
#include "text_file.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Drives both the page loop and the page-count trailer, so the two agree.
constexpr int kPages = 200;

// Writes the font header, then 45 rows per page, each a rectangle and two texts, and the
// page-count trailer last.
void writeReport(const QString& path) {
    kvr::SpoolWriter writer(path);
    writer.giHoja = 1;
    writer.pEscribeTexto(0, 0, "<!font!>Courier New<!/font!>", 0, 0, 0);
    for (int page = 0; page < kPages; ++page) {
        // A break marker goes before every page but the first, giving kPages pages.
        if (page > 0) {
            writer.pEscribeTexto(0, 0, "pNuevaHoja", 0, 0, 0);
        }
        for (int row = 0; row < 45; ++row) {
            // Row 0 sits at 350 and row 44 at 12230; each rectangle spans y-50 to y+220, 270 high,
            // so neighbouring rows' rectangles share an edge (row 0 ends at 570, row 1 starts
            // there).
            const int y = 350 + row * 270;
            writer.pEscribeCuadro(150, y - 50, 6000, y + 220, page);
            writer.pEscribeTexto(
                300, y, QString("Concepto %1 de la página %2").arg(row).arg(page + 1), 0, 8, page);
            writer.pEscribeTexto(6500, y, QString("%1").arg(row * 1000 + page), -1, 8, page);
        }
    }
    writer.pEscribeTexto(0, 0, QString("<!nHojas!>%1<!/nHojas!>").arg(kPages), 0, 0, 0);
    writer.close();
}

} // namespace

int main(int argc, char** argv) {
    if (const auto counted = kvr::bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    // Set before the QGuiApplication is built, since Qt picks its platform plugin at construction;
    // no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("00000001.PRN");
    writeReport(path);

    // Written by every timed run; the printed values come from the last one.
    std::size_t pages = 0;
    qsizetype lineCount = 0;
    const auto opening =
        kvr::bench::medianOf(QStringLiteral("parse + lay out + paint page 1"), 5, [&] {
            kvr::bench::Span span;
            const auto lines = kvr::readTextLines(path);
            const auto laidOut = kvr::layoutPreview(kvr::spool::parse(*lines), {});
            QImage image(1200, 1000, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            kvr::PainterCanvas canvas(painter);
            // Only the first page is painted, the work of opening the viewer.
            for (const auto& c : laidOut.boxes.front()) {
                kvr::drawCommand(c, canvas);
            }
            painter.end();
            pages = laidOut.boxes.size();
            lineCount = lines->size();
            return span.stop();
        });
    if (!opening) {
        return 1;
    }
    std::printf("pages laid out:                %zu (%lld lines)\n", pages,
                static_cast<long long>(lineCount));
    std::printf("parse + lay out + paint page 1: %.1f ms (median of 5; target < 200 ms)\n",
                *opening);
    return 0;
}
