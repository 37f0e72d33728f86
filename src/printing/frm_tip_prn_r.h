#pragma once

#include "detail_form.h"
#include "tip_prn_r_model.h"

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
    FrmTipPrnR(Session& session, StatusPanels& panels, Messages& messages,
               const FormRegistry& registry = formRegistry(), QWidget* parent = nullptr);

    // DetailForm: member bHistorico; shown modally.
    void setMember(const QString& name, const QVariant& value) override;
    QVariant member(const QString& name) const override;
    void showModal() override;

    // Loads the list for the member bHistorico (the form's load).
    void load();
    void preliminar();
    void imprimir();
    void salir();

    TipPrnRModel& model() { return *model_; }
    QTableView* grid() const { return grid_; }
    QCheckBox* conAnexos() const { return conAnexos_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int currentRow() const;
    Session& session_;
    StatusPanels& panels_;
    Messages& messages_;
    const FormRegistry& registry_;
    bool bHistorico_ = false;
    std::unique_ptr<TipPrnRModel> model_;
    QGroupBox* frame_ = nullptr; // the widgets are owned by the dialog
    QTableView* grid_ = nullptr;
    QCheckBox* conAnexos_ = nullptr;
};

} // namespace kvr
