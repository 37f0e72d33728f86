// Time from starting declaro (with the host window present) to its main
// window on screen, beside the time a bare Qt program takes to show an empty
// window, measured the same way in the same run, by turns. Prints the medians
// and the median ratio of the pairs. Needs an X display (for example:
// xvfb-run -a build/bin/startup).
#include "bench_rounds.h"
#include "c_windows.h"
#include "mdi_frm_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {

const QString kBareTitle = QStringLiteral("kvr bare window");
constexpr int kRounds = 5;

// Milliseconds from starting the program until a window with the title shows.
double timeToWindow(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& env, const QString& title) {
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    while (!kvr::cWindows().CorreApp(title)) {
        if (timer.elapsed() > 60000 || process.state() == QProcess::NotRunning) {
            return -1;
        }
        QThread::usleep(500);
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    process.kill();
    process.waitForFinished();
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariable("DISPLAY").isEmpty()) {
        std::fprintf(stderr, "startup: necesita una pantalla X (por ejemplo: xvfb-run -a %s)\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--bare"))) {
        QWidget window;
        window.setWindowTitle(kBareTitle);
        window.show();
        return app.exec();
    }
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KVR_WINDIR"), dir.path() + QStringLiteral("/win"));
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    QProcess prepare;
    prepare.setProcessEnvironment(env);
    prepare.start(bin + QStringLiteral("/zidudaruvi"),
                  {QStringLiteral("--prepare"), dir.path() + QStringLiteral("/kvr")});
    if (!prepare.waitForFinished(120000) || prepare.exitCode() != 0) {
        std::fprintf(stderr, "startup: could not prepare an installation\n");
        return 1;
    }
    QWidget host;
    host.setWindowTitle(QStringLiteral("Valtremo"));
    host.show();
    while (!host.windowHandle() || !host.windowHandle()->isExposed()) {
        QApplication::processEvents();
    }

    const auto times = kvr::bench::alternate(
        QStringLiteral("declaro / bare"), kRounds,
        [&] {
            return timeToWindow(bin + QStringLiteral("/declaro"), {}, env,
                                kvr::MDIFrmModel::kCaption);
        },
        [&] {
            return timeToWindow(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")},
                                env, kBareTitle);
        });
    if (!times) {
        std::fprintf(stderr, "startup: a window did not show\n");
        return 1;
    }
    std::printf("rounds of each, by turns:          %d\n", kRounds);
    std::printf("bare Qt window shown (median):     %.1f ms\n", times->medianBaseline());
    std::printf("declaro main window shown (median): %.1f ms\n", times->medianMeasured());
    std::printf("ratio declaro / bare:              %.2f (%s)\n", times->medianRatio(),
                qPrintable(times->pairsNote()));
    return 0;
}
