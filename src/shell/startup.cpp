#include "startup.h"

#include "busy_cursor.h"
#include "c_windows.h"
#include "guarded_application.h"
#include "ini_file.h"
#include "lock_file.h"
#include "mdi_frm.h"
#include "qt_messages.h"
#include "single_instance.h"

#include <QDesktopServices>

namespace kvr {

namespace {

const QString kTitle = QStringLiteral("Declaración Pago Anual Impuesto a la Renta");

} // namespace

int declaroMain(int argc, char** argv, const FormRegistration& registerForms) {
    GuardedApplication app(argc, argv);
    const std::unique_ptr<Messages> messages = makeMessages();
    // From here on no failure of a command ends the program.
    const GuardedApplication::ShowingErrors showingErrors(app, *messages, kTitle);
    const SystemClock clock;
    CursorBusyState busy;
    AppServices services(*messages, clock, busy);
    services.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    Session session;

    if (!cWindows().CorreApp(QStringLiteral("Valtremo"))) {
        messages->critical(QStringLiteral("Debe ejecutar este módulo desde el Zidudaruvi del KVR"),
                           QStringLiteral("Error al ejecutar el módulo"));
        return 1;
    }
    const SingleInstance instance(instanceLockPath(QStringLiteral("declaro")));
    if (!instance.failure().isEmpty()) {
        messages->critical(instance.failure(), kTitle);
        return 1;
    }
    if (!instance.acquired()) {
        messages->show(MessageBox{QStringLiteral("La Aplicación ya se encuentra en ejecución"),
                                  kTitle, Buttons::Ok, Icon::Information, 0});
        return 1;
    }
    MDIFrm mainWindow(services, session);
    if (registerForms) {
        registerForms(services, session, mainWindow.panels());
    }
    if (!mainWindow.load(ini::novraIniPath())) {
        return 1;
    }
    return app.exec();
}

} // namespace kvr
