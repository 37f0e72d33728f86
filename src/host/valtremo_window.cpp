/*
 * Runs the host's main window: one button starts declaro detached, and the other runs a send. A
 * send checks the database path, opens the database, takes the lock held beside declaro, lists the
 * sendable returns, lets the user pick one in SendDialog and copies it through runCommand. It then
 * closes the database and releases the lock before starting mendero with the control number of the
 * copy. Each outcome is told through messages_.
 */
#include "valtremo_window.h"

#include "command.h"
#include "database_lock.h"
#include "db_database.h"
#include "error.h"
#include "return_sending.h"
#include "send_dialog.h"
#include "summary_job.h"
#include "window_placement.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace kvr::host {

namespace {

const QString kTitle = QStringLiteral("Valtremo");

// The order number is shown as its two parts joined by a dash, the number first and then the check
// part kept in box 806.
QString sentText(const QString& ruc, const SentCopy& copy) {
    return QStringLiteral("La declaración del RUC %1 fue enviada con el correlativo %2.\n"
                          "Número de orden: %3-%4\nNúmero de control: %5")
        .arg(ruc, copy.correl, copy.orderNumber, copy.orderCheck, copy.control);
}

} // namespace

ValtremoWindow::ValtremoWindow(HostPrograms programs, QString databasePath, Messages& messages,
                               const Clock& clock, QWidget* parent)
    : QMainWindow(parent), programs_(std::move(programs)), databasePath_(std::move(databasePath)),
      messages_(messages), clock_(clock) {
    setWindowTitle(kTitle);
    auto* central = new QWidget(this); // owned by the window, as are its children
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(QStringLiteral("Zidudaruvi del KVR"), central);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    layout->addWidget(title, 0, Qt::AlignHCenter);
    auto* start =
        new QPushButton(QStringLiteral("Declaración Pago Anual Impuesto a la Renta 2006"), central);
    start->setObjectName(QStringLiteral("cmdDeclaro"));
    connect(start, &QPushButton::clicked, this, [this] { startDeclaro(); });
    layout->addWidget(start);
    auto* send = new QPushButton(QStringLiteral("Enviar"), central);
    send->setObjectName(QStringLiteral("cmdEnviar"));
    connect(send, &QPushButton::clicked, this, [this] { enviar(); });
    layout->addWidget(send);
    setCentralWidget(central);
    resizeWithinScreen(*this, QSize(420, 190));
}

bool ValtremoWindow::startDeclaro() {
    // Started with no arguments and not waited for; the window keeps no handle to declaro.
    if (QProcess::startDetached(programs_.declaro, {})) {
        return true;
    }
    messages_.critical(QStringLiteral("No se pudo iniciar el módulo: ") + programs_.declaro,
                       kTitle);
    return false;
}

void ValtremoWindow::enviar() {
    // No file named, a folder, or a file with a second name, through which
    // the send would write where declaro, working through the other name,
    // does not look.
    if (const std::optional<QString> refusal = databaseFileRefusal(databasePath_)) {
        messages_.critical(*refusal, kTitle);
        return;
    }
    // Each early return below closes the database as this pointer goes out of scope.
    std::unique_ptr<db::Database> db;
    try {
        db = db::Database::open(databasePath_);
    } catch (const Error& e) {
        messages_.critical(numberedErrorText(e), kTitle);
        return;
    }
    // Held until the copy is made: beside declaro, never beside upgrado.
    auto hold = std::make_unique<DatabaseLock>(databasePath_, DatabaseLock::Hold::BesideDeclaro);
    // A refused lock ends the send with the lock's own explanation, before anything is read.
    if (!hold->take()) {
        messages_.critical(hold->refusal(), kTitle);
        return;
    }
    std::vector<SendableReturn> returns;
    try {
        returns = sendableReturns(*db);
    } catch (const Error& e) {
        messages_.critical(numberedErrorText(e), kTitle);
        return;
    }
    // An empty list is told as information, not as an error, and no dialog opens.
    if (returns.empty()) {
        messages_.inform(QStringLiteral("No hay declaraciones grabadas completas para enviar."),
                         kTitle, Icon::Information);
        return;
    }
    SendDialog dialog(std::move(returns), this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString ruc = dialog.chosenRuc();
    SentCopy copy;
    // runCommand gets messages_ and the title; when it returns false, the send ends here with
    // nothing more told and copy left unused.
    if (!runCommand(*db, messages_, kTitle, [&] { copy = sendReturn(*db, ruc, clock_); })) {
        return;
    }
    db.reset(); // mendero reads the database next
    // Released after the database is closed, and both are released before mendero starts.
    hold.reset();
    QString told = sentText(ruc, copy);
    // The copy stays sent even when mendero cannot start; the message then adds the program's path
    // and uses the exclamation icon.
    if (!startSummary(
            summaryJobArguments(ruc, kFormulario, kPeriodo, kSummaryMarker, copy.control))) {
        told += QStringLiteral("\n\nNo se pudo iniciar el programa del resumen de envío: ") +
                programs_.mendero;
        messages_.inform(told, kTitle, Icon::Exclamation);
        return;
    }
    messages_.inform(told, kTitle, Icon::Information);
}

bool ValtremoWindow::startSummary(const QString& argument) {
    // A path that is not an executable file is turned down before any QProcess is created.
    if (!QFileInfo(programs_.mendero).isExecutable()) {
        return false;
    }
    auto* mendero = new QProcess(this); // the window owns it until it ends
    mendero->setProcessChannelMode(QProcess::ForwardedChannels);
    // finished is not emitted when the start fails, so this cleanup covers only a process that
    // ran; the start failure is handled below.
    connect(mendero, &QProcess::finished, this, [this, mendero](int exitCode) {
        mendero->deleteLater();
        emit summaryFinished(exitCode);
    });
    // One argument: its blanks are part of the fixed positions.
    mendero->start(programs_.mendero, {argument});
    // Blocks until mendero has started or failed, up to QProcess's default wait of 30 seconds; on
    // failure the process object is deleted later and the caller reports that no summary was
    // started.
    if (!mendero->waitForStarted()) {
        mendero->deleteLater();
        return false;
    }
    return true;
}

} // namespace kvr::host
