#include "valtremo_window.h"

#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvr::host {

ValtremoWindow::ValtremoWindow(QString declaroProgram, QWidget* parent)
    : QMainWindow(parent), declaroProgram_(std::move(declaroProgram)) {
    setWindowTitle(QStringLiteral("Valtremo"));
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
    setCentralWidget(central);
    resize(420, 160);
}

bool ValtremoWindow::startDeclaro() {
    if (QProcess::startDetached(declaroProgram_, {})) {
        return true;
    }
    QMessageBox::critical(this, windowTitle(),
                          QStringLiteral("No se pudo iniciar el módulo: ") + declaroProgram_);
    return false;
}

} // namespace kvr::host
