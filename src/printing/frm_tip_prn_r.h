#pragma once

#include "detail_form.h"
#include "frm_tip_prn_r_model.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QTableView;

namespace kvr {

// The print chooser: pick a working or sent return, with or without the
// annexes, and preview it (within a page range) or print it at once.
class FrmTipPrnR : public QDialog, public DetailForm {
    Q_OBJECT
public:
    FrmTipPrnR(AppServices& services, Session& session, StatusPanels& panels,
               QWidget* parent = nullptr);

    // Loads the list for the member bHistorico and shows the dialog modally.
    void showModal() override;

    // Loads the list for the member bHistorico (the form's load).
    void load();
    void preliminar();
    void imprimir();
    void salir();

    FrmTipPrnRModel& model() { return *model_; }
    QTableView* grid() const { return grid_; }
    QCheckBox* conAnexos() const { return conAnexos_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Centred on the main window once shown, when its outer frame is known.
    void showEvent(QShowEvent* event) override;

private:
    int currentRow() const;
    AppServices& services_;
    Session& session_;
    StatusPanels& panels_;
    std::unique_ptr<FrmTipPrnRModel> model_;
    QGroupBox* frame_ = nullptr; // the widgets are owned by the dialog
    QTableView* grid_ = nullptr;
    QCheckBox* conAnexos_ = nullptr;
};

} // namespace kvr
