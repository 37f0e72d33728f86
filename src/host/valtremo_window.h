#pragma once

#include <QMainWindow>

namespace kvr::host {

// The host's window: its title is what declaro looks for before it starts.
class ValtremoWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ValtremoWindow(QString declaroProgram, QWidget* parent = nullptr);

    // Starts declaro beside the host; false when it could not be started.
    bool startDeclaro();

private:
    QString declaroProgram_;
};

} // namespace kvr::host
