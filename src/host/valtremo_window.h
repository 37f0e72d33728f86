#pragma once

#include "clock.h"
#include "messages.h"

#include <QMainWindow>

namespace kvr::host {

// The programs the host starts, each by its full path.
struct HostPrograms {
    QString declaro;
    QString mendero;
};

// The host's window: its title is what declaro looks for before it starts.
// "Enviar" sends a saved complete return of the installation's database and
// starts mendero on it.
class ValtremoWindow : public QMainWindow {
    Q_OBJECT
public:
    ValtremoWindow(HostPrograms programs, QString databasePath, Messages& messages,
                   const Clock& clock, QWidget* parent = nullptr);

    // Starts declaro beside the host; false when it could not be started.
    bool startDeclaro();

    // Enviar: lists the returns that can be sent; the chosen one is copied into
    // the history tables and mendero is started on it. The outcome is told.
    void enviar();

signals:
    // mendero, started by a send, has ended with this exit code.
    void summaryFinished(int exitCode);

private:
    // Starts mendero with its one argument; false when it cannot be started.
    bool startSummary(const QString& argument);

    HostPrograms programs_;
    QString databasePath_;
    Messages& messages_;
    const Clock& clock_;
};

} // namespace kvr::host
