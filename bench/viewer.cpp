// Reads a 200-page report spool file, lays it out for the preview and paints
// page 1, as the viewer does when it opens; prints the time (target: under
// 200 ms). Runs headless (offscreen).
#include "painter_canvas.h"
#include "spool_replay.h"
#include "spool_writer.h"
#include "text_file.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kPages = 200;

void writeReport(const QString& path) {
    kvr::SpoolWriter writer(path);
    writer.giHoja = 1;
    writer.pEscribeTexto(0, 0, "<!font!>Courier New<!/font!>", 0, 0, 0);
    for (int page = 0; page < kPages; ++page) {
        if (page > 0) {
            writer.pEscribeTexto(0, 0, "pNuevaHoja", 0, 0, 0);
        }
        for (int row = 0; row < 45; ++row) {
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("00000001.PRN");
    writeReport(path);

    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        const auto lines = kvr::readTextLines(path);
        const auto pages = kvr::layoutPreview(kvr::spool::parse(*lines), {});
        QImage image(1200, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        kvr::PainterCanvas canvas(painter);
        for (const auto& c : pages.boxes.front()) {
            kvr::drawCommand(c, canvas);
        }
        painter.end();
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (round == 0) {
            std::printf("pages laid out:                %zu (%lld lines)\n", pages.boxes.size(),
                        static_cast<long long>(lines->size()));
        }
    }
    std::printf("parse + lay out + paint page 1: %.1f ms (best of 5; target < 200 ms)\n", best);
    return 0;
}
