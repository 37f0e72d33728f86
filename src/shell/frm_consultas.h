#pragma once

#include "db_database.h"
#include "frm_consultas_model.h"
#include "query_table_model.h"

#include <QDialog>

class QTableView;

namespace kvr {

// The read-only reference viewer: one two-column list of PARAM.
class FrmConsultas : public QDialog {
    Q_OBJECT
public:
    // The help topic of the viewer.
    static constexpr int kHelpContextId = 1019;

    // giModo 1, 2 or 3 lists banks, countries or UIT values.
    FrmConsultas(db::Database& db, int giModo, QWidget* mainWindow);
    // The price-index viewer FrmConsFac (nothing in the program opens it).
    static std::unique_ptr<FrmConsultas> consFac(db::Database& db, QWidget* mainWindow);

    QueryTableModel& model() { return model_; }
    QTableView* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    FrmConsultas(db::Database& db, const Consulta& consulta, const QStringList& pictures,
                 QWidget* mainWindow);
    QueryTableModel model_;
    QTableView* grid_ = nullptr; // owned by the dialog
};

} // namespace kvr
