// The demo's return printed with its annexes into a PDF from the click on
// "Imprimir" of the print chooser, as ./run's installation holds it: the
// chooser's own button runs the print (the spool file registered and written,
// the viewer replaying it onto the printer). Each print runs in a program of
// its own, so each pays what the first print of a session pays. Beside it, as
// the baseline, a bare Qt program draws a PDF of as many pages, texts and
// frames with QPainter alone; the two run by turns. Prints the medians and
// the median ratio (target: under 0.5 s from the click). Runs headless
// (offscreen). Instructions: valgrind --tool=callgrind print_click --click
// over a prepared installation (see bench/README.md).
#include "bench_rounds.h"
#include "frm_tip_prn_r.h"
#include "ini_file.h"
#include "installation.h"
#include "print_entry.h"
#include "printing_forms.h"
#include "return_printout.h"
#include "session.h"
#include "spool_format.h"
#include "status_panels.h"
#include "test_services.h"
#include "text_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

using namespace kvr;

namespace {

constexpr int kRounds = 5;

// The figures of a printed spool file: its pages and drawing commands.
struct Drawn {
    int pages = 0;
    int texts = 0;
    int frames = 0;
};

Drawn drawnIn(const QString& spool) {
    Drawn drawn;
    std::set<int> pages;
    for (const spool::Command& c : spool::parse(readTextLines(spool).value_or(QStringList{}))) {
        if (c.kind == spool::Command::Kind::Text) {
            ++drawn.texts;
            pages.insert(c.page);
        } else if (c.kind == spool::Command::Kind::Box) {
            ++drawn.frames;
            pages.insert(c.page);
        }
    }
    drawn.pages = static_cast<int>(pages.size());
    return drawn;
}

// The print chooser over the installation whose NOVRA.INI $KVR_WINDIR holds:
// "Con Anexos" ticked, then "Imprimir" clicked. Prints the milliseconds from
// the click until the print is done and the spool file's path.
int clickImprimir() {
    test::TestServices testServices;
    AppServices& services = testServices.services;
    Session session;
    if (!openInstallation(session, testServices.messages, ini::novraIniPath(),
                          QStringLiteral("print_click"))) {
        return 1;
    }
    session.exchange.gsPeriodo = QStringLiteral("2006");
    session.exchange.gsFormulario = QStringLiteral("0QZN");
    StatusPanels panels;
    setReturnPrintOut(services);
    registerPrintingForms(services, session, panels);

    FrmTipPrnR chooser(services, session, panels);
    chooser.load();
    chooser.show();
    QApplication::processEvents();
    chooser.findChild<QCheckBox*>(QStringLiteral("ChkAnexo"))->setChecked(true);
    auto* imprimir = chooser.findChild<QPushButton*>(QStringLiteral("CmdImprimir_1"));

    QElapsedTimer timer;
    timer.start();
    imprimir->click();
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!testServices.messages.shown().empty()) {
        std::fprintf(stderr, "the print showed: %s\n",
                     qPrintable(testServices.messages.shown().front().text));
        return 1;
    }
    std::printf("%.3f %s\n", elapsed,
                qPrintable(session.config.gsDirRpt + u'/' + session.print.gsArchivo));
    return 0;
}

// A bare Qt program's PDF of `pages` pages holding `texts` texts and `frames`
// frames spread evenly, drawn straight with QPainter. Prints the milliseconds
// it took.
int barePdf(int pages, int texts, int frames) {
    QElapsedTimer timer;
    timer.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(qEnvironmentVariable("KVR_PRINT_PDF"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&printer);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(8);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            printer.newPage();
        }
        const int pageTexts = texts / pages + (page < texts % pages ? 1 : 0);
        const int pageFrames = frames / pages + (page < frames % pages ? 1 : 0);
        for (int i = 0; i < pageTexts; ++i) {
            painter.drawText(QPointF(300, 300 + (i % 60) * 200),
                             QStringLiteral("Casilla de la declaración"));
        }
        for (int i = 0; i < pageFrames; ++i) {
            painter.drawRect(QRectF(250, 250 + (i % 60) * 200, 8000, 200));
        }
    }
    painter.end();
    std::printf("%.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return 0;
}

// Runs this program with `arguments`; its output, empty when it failed.
QString runChild(const QString& program, const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        return {};
    }
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1 && arguments.at(1) == u"--click") {
        return clickImprimir();
    }
    if (arguments.size() > 4 && arguments.at(1) == u"--bare") {
        return barePdf(arguments.at(2).toInt(), arguments.at(3).toInt(), arguments.at(4).toInt());
    }

    QTemporaryDir dir;
    const QString windows = dir.path() + QStringLiteral("/win");
    QDir().mkpath(windows);
    qputenv("KVR_WINDIR", windows.toLocal8Bit());
    const QString folder = dir.path() + QStringLiteral("/kvr");
    if (const QString error = host::prepareInstallation(folder, KVR_BIN_DIR "/upgrado");
        !error.isEmpty()) {
        std::fprintf(stderr, "the installation could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    const QString pdf = dir.path() + QStringLiteral("/salida.pdf");
    qputenv("KVR_PRINT_PDF", pdf.toUtf8());

    // The first print tells how much the bare PDF draws.
    const QString first = runChild(app.applicationFilePath(), {QStringLiteral("--click")});
    if (first.isEmpty()) {
        std::fprintf(stderr, "the print from the click failed\n");
        return 1;
    }
    const QString spool = first.section(u' ', 1);
    const Drawn drawn = drawnIn(spool);
    const QStringList bareArguments{QStringLiteral("--bare"), QString::number(drawn.pages),
                                    QString::number(drawn.texts), QString::number(drawn.frames)};
    const QString barePdfFile = dir.path() + QStringLiteral("/bare.pdf");
    const auto timeOf = [&](const QStringList& childArguments, const QString& output) {
        qputenv("KVR_PRINT_PDF", output.toUtf8());
        const QString out = runChild(app.applicationFilePath(), childArguments);
        return out.isEmpty() ? -1.0 : out.section(u' ', 0, 0).toDouble();
    };
    const auto times = bench::alternate(
        QStringLiteral("click / bare"), kRounds,
        [&] { return timeOf({QStringLiteral("--click")}, pdf); },
        [&] { return timeOf(bareArguments, barePdfFile); });
    if (!times) {
        std::fprintf(stderr, "the print from the click or the bare PDF failed\n");
        return 1;
    }
    const qint64 printedBytes = QFileInfo(pdf).size();

    std::printf("the demo's return with its annexes: %d pages, %d texts, %d frames\n", drawn.pages,
                drawn.texts, drawn.frames);
    std::printf("rounds of each, by turns:           %zu\n", times->measured.size());
    std::printf("from the click to the PDF:          %.1f ms (target under 500 ms), %lld bytes, "
                "median\n",
                times->medianMeasured(), static_cast<long long>(printedBytes));
    std::printf("a bare QPainter PDF of as much:     %.1f ms, median\n", times->medianBaseline());
    std::printf("ratio click / bare:                 %.2f (%s)\n", times->medianRatio(),
                qPrintable(times->pairsNote()));
    return 0;
}
