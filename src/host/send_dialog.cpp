/*
 * Shows the sendable returns in a two-column table, one row per entry of returns_ and in the same
 * order, so the table's current row is also the index into returns_ that chosenRuc uses. Enviar
 * accepts only when that index finds a return, a double-click on a cell accepts at once, and
 * Cancelar rejects. The caller reads chosenRuc after exec returns Accepted.
 */
#include "send_dialog.h"

#include "item_view.h"
#include "window_placement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kvr::host {

SendDialog::SendDialog(std::vector<SendableReturn> returns, QWidget* parent)
    : QDialog(parent), returns_(std::move(returns)) {
    setObjectName(QStringLiteral("FrmEnviar"));
    setWindowTitle(QStringLiteral("Enviar Declaración"));
    auto* layout = new QVBoxLayout(this); // the dialog owns its layout and widgets
    layout->addWidget(new QLabel(QStringLiteral("Declaraciones grabadas completas"), this));
    // The table is sized from returns_ before any row is filled, which keeps row numbers and
    // indexes of returns_ in step.
    list_ = new QTableWidget(static_cast<int>(returns_.size()), 2, this);
    list_->setObjectName(QStringLiteral("grdDeclaraciones"));
    list_->setHorizontalHeaderLabels({QStringLiteral("RUC"), QStringLiteral("Razón Social")});
    setUpItemView(*list_);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < list_->rowCount(); ++row) {
        const SendableReturn& r = returns_.at(static_cast<std::size_t>(row));
        list_->setItem(row, 0, new QTableWidgetItem(r.ruc));
        list_->setItem(row, 1, new QTableWidgetItem(r.nombre));
    }
    list_->resizeColumnToContents(0);
    // With an empty list there is no row to select, and the dialog opens with nothing chosen.
    if (list_->rowCount() > 0) {
        list_->selectRow(0);
    }
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* send = new QPushButton(QStringLiteral("&Enviar"), this);
    send->setObjectName(QStringLiteral("cmdEnviar"));
    send->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cmdCancelar"));
    buttons->addStretch();
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    // A press with no current row does nothing and leaves the dialog open, so this button never
    // accepts with an empty RUC.
    connect(send, &QPushButton::clicked, this, [this] {
        if (!chosenRuc().isEmpty()) {
            accept();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    resizeWithinScreen(*this, QSize(520, 260));
}

// A current row of -1 (none) or one past the end of returns_ gives "", which the Enviar button
// reads as nothing chosen.
QString SendDialog::chosenRuc() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(returns_.size())) {
        return {};
    }
    return returns_.at(static_cast<std::size_t>(row)).ruc;
}

} // namespace kvr::host
