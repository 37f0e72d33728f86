// zidudaruvi: the host stand-in. It prepares an installation, shows the
// window "Valtremo", starts declaro beside it and sends saved returns, each
// followed by a run of mendero.
//   zidudaruvi --prepare DIR   prepares DIR and exits
//   zidudaruvi DIR             prepares DIR when needed, shows "Valtremo", starts declaro
#include "clock.h"
#include "desktop_habits.h"
#include "focus_return.h"
#include "installation.h"
#include "qt_messages.h"
#include "valtremo_window.h"

#include <QDir>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

QString sibling(const QString& program) {
    return QCoreApplication::applicationDirPath() + u'/' + program;
}

int usage() {
    std::fprintf(stderr, "Uso: zidudaruvi [--prepare] CARPETA\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const bool prepareOnly = argc == 3 && QByteArray(argv[1]) == "--prepare";
    if (!prepareOnly && argc != 2) {
        return usage();
    }
    if (prepareOnly) {
        QCoreApplication app(argc, argv);
        const QString error =
            kvr::host::prepareInstallation(QString::fromLocal8Bit(argv[2]), sibling("upgrado"));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    QApplication app(argc, argv);
    kvr::takeDesktopHabits();
    kvr::returnFocusOnClose();
    const QString error =
        kvr::host::prepareInstallation(QString::fromLocal8Bit(argv[1]), sibling("upgrado"));
    if (!error.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Valtremo"), error);
        return 1;
    }
    const kvr::SystemClock clock;
    const std::unique_ptr<kvr::Messages> messages = kvr::makeMessages();
    const QString database =
        QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/' + kvr::host::kDatabaseName;
    kvr::host::ValtremoWindow window({sibling("declaro"), sibling("mendero")}, database, *messages,
                                     clock);
    window.show();
    // declaro looks for this window as it starts: start it once the window is on screen.
    QTimer exposed;
    QObject::connect(&exposed, &QTimer::timeout, &window, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            exposed.stop();
            window.startDeclaro();
        }
    });
    exposed.start(50);
    return app.exec();
}
