// The return print-out of a maximal return (every box, every detail list at
// its cap, with annexes): written into its spool file through the installed
// print-out, then replayed from that file into a PDF as the viewer prints it;
// beside them, as the baseline, the same number of lines written raw through
// a SpoolWriter. Prints the medians (targets: the spool file under 100 ms,
// the PDF under 1 s). Runs headless (offscreen).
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
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

using namespace kvr;

namespace {

const QString kRuc = QStringLiteral("20100070970");
constexpr int kRounds = 7;

// The median time of `rounds` runs of `run`, in milliseconds.
double medianOf(int rounds, const std::function<void()>& run) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Replays the spool file into the PDF that $KVR_PRINT_PDF names, as the
// viewer's print does; false when the printer did not open.
bool printToPdf(const QString& spool) {
    const std::vector<spool::Command> commands =
        spool::parse(readTextLines(spool).value_or(QStringList{}));
    std::unique_ptr<QPrinter> printer = openPrintTarget();
    QPainter painter;
    if (!printer || !painter.begin(printer.get())) {
        return false;
    }
    PrinterCanvas canvas(*printer, painter);
    replayToPrinter(commands, {}, canvas);
    return painter.end();
}

} // namespace

int main(int argc, char** argv) {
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

    QString spool;
    const double printOut =
        medianOf(kRounds, [&] { spool = writeReturnPrintOut(testServices.services, session); });
    if (!testServices.messages.shown().empty()) {
        std::fprintf(stderr, "the print-out showed: %s\n",
                     qPrintable(testServices.messages.shown().front().text));
        return 1;
    }
    const QStringList written = readTextLines(spool).value_or(QStringList{});
    const qsizetype lines = written.size();
    std::set<int> drawn; // the page indices of the drawing commands
    for (const spool::Command& c : spool::parse(written)) {
        if (c.kind == spool::Command::Kind::Text || c.kind == spool::Command::Kind::Box) {
            drawn.insert(c.page);
        }
    }

    const QString raw = database.folder() + "RPT/00000002.PRN";
    const double rawLines = medianOf(kRounds, [&] {
        SpoolWriter writer(raw);
        for (qsizetype i = 0; i < lines; ++i) {
            writer.positionedText(300, 350 + static_cast<int>(i % 60) * 250,
                                  QStringLiteral("Casilla de la declaración"), 0, 8, 0);
        }
        writer.close();
    });

    const QString pdf = database.folder() + "salida.pdf";
    qputenv("KVR_PRINT_PDF", pdf.toUtf8());
    bool printed = true;
    const double toPdf = medianOf(3, [&] { printed = printToPdf(spool) && printed; });
    if (!printed) {
        std::fprintf(stderr, "the PDF could not be written\n");
        return 1;
    }

    std::printf("spool file:                       %lld lines, %zu pages drawn (%d counted), "
                "%lld bytes\n",
                static_cast<long long>(lines), drawn.size(), session.print.giPaginas,
                static_cast<long long>(QFileInfo(spool).size()));
    std::printf("the print-out into the spool file: %.1f ms (target under 100 ms)\n", printOut);
    std::printf("the same lines raw (SpoolWriter):  %.1f ms\n", rawLines);
    std::printf("ratio print-out / raw lines:       %.2f\n", printOut / rawLines);
    std::printf("the spool file into the PDF:       %.1f ms (target under 1 s), %lld bytes\n",
                toPdf, static_cast<long long>(QFileInfo(pdf).size()));
    return 0;
}
