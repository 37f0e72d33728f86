#pragma once

#include "return_sending.h"

#include <QDialog>
#include <vector>

class QTableWidget;

namespace kvr::host {

// The list of the returns that can be sent, one row each (RUC and name), with
// "Enviar" and "Cancelar". Accepted with a row chosen.
class SendDialog : public QDialog {
    Q_OBJECT
public:
    explicit SendDialog(std::vector<SendableReturn> returns, QWidget* parent = nullptr);

    // The RUC of the chosen row; "" when none is.
    QString chosenRuc() const;

private:
    std::vector<SendableReturn> returns_;
    QTableWidget* list_ = nullptr; // owned by the dialog
};

} // namespace kvr::host
