#pragma once

#include "app_services.h"
#include "detail_form.h"
#include "session.h"

#include <QDialog>

class QTextEdit;

namespace kvr {

// The inconsistency list: shows the file of the last validation (gsArchivo),
// prints it, and on Aceptar sets gsRespuesta to "A". Opened by name
// ("FrmConsist"); it takes no member and gives no result.
class FrmConsist : public QDialog, public DetailForm {
    Q_OBJECT
public:
    FrmConsist(AppServices& services, Session& session, QWidget* parent = nullptr);

    static const FormProtocol& protocol();
    void showModal() override;

    QString text() const;
    void imprimir();
    void aceptar();

protected:
    // Enter on a button presses it; elsewhere it answers with "&Aceptar".
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppServices& services_;
    Session& session_;
    QTextEdit* list_ = nullptr; // owned by the dialog
};

} // namespace kvr
