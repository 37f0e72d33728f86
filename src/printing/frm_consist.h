#pragma once

#include "messages.h"
#include "session.h"

#include <QDialog>

class QPlainTextEdit;

namespace kvr {

// The inconsistency list: shows the file of the last validation (gsArchivo),
// prints it, and on Aceptar sets gsRespuesta to "A".
class FrmConsist : public QDialog {
    Q_OBJECT
public:
    FrmConsist(Session& session, Messages& messages, QWidget* parent = nullptr);

    QString text() const;
    void imprimir();
    void aceptar();

private:
    Session& session_;
    Messages& messages_;
    QPlainTextEdit* list_ = nullptr; // owned by the dialog
};

} // namespace kvr
