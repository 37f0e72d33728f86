// The return print-out of a maximal return (every box, every detail list at
// its cap, with annexes): written into its spool file through the installed
// print-out, then replayed from that file into a PDF as the viewer prints it.
// The baselines, each run by turns with its figure: the same number of lines
// written raw through a SpoolWriter, and a PDF of the file's texts and frames
// drawn straight with QPainter (what the PDF writer itself costs). Prints the
// medians and the median ratios (targets: the spool file under 100 ms, the
// PDF under 1 s). Runs headless (offscreen).
#include "bench_rounds.h"
#include "maximal_return.h"
#include "painter_canvas.h"
#include "print_entry.h"
#include "print_target.h"
#include "return_printout.h"
#include "spool_replay.h"
#include "spool_writer.h"
#include "test_services.h"
#include "text_file.h"
#include "upgraded_database.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

using namespace kvr;

namespace {

const QString kRuc = QStringLiteral("20100070970");
constexpr int kRounds = 7;
constexpr int kPdfRounds = 3;

// Replays the spool file into the PDF that $KVR_PRINT_PDF names, as the
// viewer's print does; false when the printer did not open.
double printToPdf(const QString& spool) {
    bench::Span span;
    const std::vector<spool::Command> commands =
        spool::parse(readTextLines(spool).value_or(QStringList{}));
    const std::unique_ptr<PrintTarget> printer = openPrintTarget();
    try {
        if (!printer) {
            return -1;
        }
        PrinterCanvas canvas(printer->device(), printer->begin());
        replayToPrinter(commands, {}, canvas);
        printer->finish();
    } catch (const Error&) {
        return -1;
    }
    return span.stop();
}

// The same texts and frames on as many pages, drawn straight with QPainter
// into the PDF of the same printer settings: the commands parsed beforehand,
// one font, every frame one stroked rectangle.
double barePdf(const std::vector<spool::Command>& commands) {
    bench::Span span;
    const std::unique_ptr<PrintTarget> target = openPrintTarget();
    if (!target) {
        return -1;
    }
    QPainter* begun = nullptr;
    try {
        begun = &target->begin();
    } catch (const Error&) {
        return -1;
    }
    QPainter& painter = *begun;
    QPagedPaintDevice* printer = &target->device();
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(8);
    painter.setFont(font);
    const double scale = printer->logicalDpiX() / 1440.0;
    int page = 0;
    for (const spool::Command& c : commands) {
        if (c.kind != spool::Command::Kind::Text && c.kind != spool::Command::Kind::Box) {
            continue;
        }
        if (c.page != page) {
            printer->newPage();
            page = c.page;
        }
        if (c.kind == spool::Command::Kind::Text) {
            painter.drawText(QPointF(c.x * scale, c.y * scale), c.text);
        } else {
            painter.drawRect(
                QRectF(QPointF(c.x * scale, c.y * scale), QPointF(c.x2 * scale, c.y2 * scale)));
        }
    }
    try {
        target->finish();
    } catch (const Error&) {
        return -1;
    }
    return span.stop();
}

} // namespace

int main(int argc, char** argv) {
    if (const auto counted = bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    test::UpgradedDatabase database;
    test::fillMaximalReturn(database.db(), kRuc);

    test::TestServices testServices;
    Session session;
    QDir(database.folder()).mkdir("RPT");
    session.config.gsDirRpt = database.folder() + "RPT";
    session.connection.gdbBase = db::Database::open(database.path(), {200});
    setReturnPrintOut(testServices.services);
    session.print.gsRuc = kRuc;
    session.print.gsRazonSocial = QStringLiteral("EMPRESA DEMOSTRACIÓN S.A.C.");
    session.print.gbConAnexos = true;
    session.print.gsArchivo = QStringLiteral("00000001.PRN");

    // The number of lines the raw writer writes: the print-out's, known once
    // it has run.
    QString spool = writeReturnPrintOut(testServices.services, session);
    if (!testServices.messages.shown().empty()) {
        std::fprintf(stderr, "the print-out showed: %s\n",
                     qPrintable(testServices.messages.shown().front().text));
        return 1;
    }
    const QStringList written = readTextLines(spool).value_or(QStringList{});
    const qsizetype lines = written.size();
    const std::vector<spool::Command> commands = spool::parse(written);
    std::set<int> drawn; // the page indices of the drawing commands
    for (const spool::Command& c : commands) {
        if (c.kind == spool::Command::Kind::Text || c.kind == spool::Command::Kind::Box) {
            drawn.insert(c.page);
        }
    }

    const QString raw = database.folder() + "RPT/00000002.PRN";
    const auto printOut = bench::alternate(
        QStringLiteral("print-out / raw lines"), kRounds,
        [&] {
            return bench::timed(
                [&] { spool = writeReturnPrintOut(testServices.services, session); });
        },
        [&] {
            return bench::timed([&] {
                SpoolWriter writer(raw);
                for (qsizetype i = 0; i < lines; ++i) {
                    writer.positionedText(300, 350 + static_cast<int>(i % 60) * 250,
                                          QStringLiteral("Casilla de la declaración"), 0, 8, 0);
                }
                writer.close();
            });
        });

    const QString pdf = database.folder() + "salida.pdf";
    const QString barePdfFile = database.folder() + "bare.pdf";
    qint64 pdfBytes = 0;
    qint64 bareBytes = 0;
    const auto toPdf = bench::alternate(
        QStringLiteral("spool file to PDF / bare QPainter PDF"), kPdfRounds,
        [&] {
            qputenv("KVR_PRINT_PDF", pdf.toUtf8());
            const double elapsed = printToPdf(spool);
            pdfBytes = QFileInfo(pdf).size();
            return elapsed;
        },
        [&] {
            qputenv("KVR_PRINT_PDF", barePdfFile.toUtf8());
            const double elapsed = barePdf(commands);
            bareBytes = QFileInfo(barePdfFile).size();
            return elapsed;
        });
    if (!printOut || !toPdf) {
        std::fprintf(stderr, "the PDF could not be written\n");
        return 1;
    }

    std::printf("spool file:                       %lld lines, %zu pages drawn (%d counted), "
                "%lld bytes\n",
                static_cast<long long>(lines), drawn.size(), session.print.giPaginas,
                static_cast<long long>(QFileInfo(spool).size()));
    std::printf("rounds of each, by turns:         %zu (print-out), %zu (PDF)\n",
                printOut->measured.size(), toPdf->measured.size());
    std::printf("the print-out into the spool file: %.1f ms (target under 100 ms), median\n",
                printOut->medianMeasured());
    std::printf("the same lines raw (SpoolWriter):  %.1f ms, median\n", printOut->medianBaseline());
    std::printf("ratio print-out / raw lines:       %.2f (%s)\n", printOut->medianRatio(),
                qPrintable(printOut->pairsNote()));
    std::printf(
        "the spool file into the PDF:       %.1f ms (target under 1 s), %lld bytes, median\n",
        toPdf->medianMeasured(), static_cast<long long>(pdfBytes));
    std::printf("the same drawn with QPainter:      %.1f ms, %lld bytes, median\n",
                toPdf->medianBaseline(), static_cast<long long>(bareBytes));
    std::printf("ratio PDF / bare QPainter PDF:     %.2f (%s)\n", toPdf->medianRatio(),
                qPrintable(toPdf->pairsNote()));
    return 0;
}
