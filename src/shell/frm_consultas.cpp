#include "frm_consultas.h"

#include "busy_cursor.h"
#include "item_view.h"
#include "window_placement.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kvr {

namespace {

constexpr int kConsultasWidthTwips = 7065;
constexpr int kConsultasHeightTwips = 4140;

} // namespace

FrmConsultas::FrmConsultas(db::Database& db, int giModo, QWidget* mainWindow)
    : FrmConsultas(db, consultaPorModo(giModo), {}, mainWindow) {}

std::unique_ptr<FrmConsultas> FrmConsultas::consFac(db::Database& db, QWidget* mainWindow) {
    std::unique_ptr<FrmConsultas> viewer(new FrmConsultas(
        db, consultaFactores(), {QStringLiteral("0#/####"), QStringLiteral("##.000")}, mainWindow));
    viewer->setObjectName(QStringLiteral("FrmConsFac"));
    return viewer;
}

FrmConsultas::FrmConsultas(db::Database& db, const Consulta& consulta, const QStringList& pictures,
                           QWidget* mainWindow)
    : QDialog(mainWindow) {
    const BusyCursor hourglass;
    setObjectName(QStringLiteral("FrmConsultas"));
    setWindowTitle(consulta.caption);
    auto* layout = new QVBoxLayout(this); // the dialog owns its widgets
    if (!pictures.isEmpty()) {
        layout->addWidget(new QLabel(
            QStringLiteral("Número Indice para el Cálculo de los Factores de Actualización"),
            this));
    }
    std::vector<GridColumn> columns;
    const QStringList fields =
        pictures.isEmpty() ? QStringList{QStringLiteral("codigo"), QStringLiteral("descrip")}
                           : QStringList{QStringLiteral("peri"), QStringLiteral("factor")};
    for (int i = 0; i < 2; ++i) {
        columns.push_back({fields.at(i), consulta.columns.at(i), pictures.value(i), {}});
    }
    model_.setColumns(std::move(columns));
    model_.load(db, consulta.sql);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdBancos"));
    grid_->setModel(&model_);
    setUpItemView(*grid_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->setEnabled(model_.rowCount() > 0);
    layout->addWidget(grid_);
    auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("CmdSalir"));
    connect(salir, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(salir, 0, Qt::AlignRight);
    resizeInTwips(this, kConsultasWidthTwips, kConsultasHeightTwips);
}

void FrmConsultas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    pCentraForm(parentWidget(), this);
    if (grid_->isEnabled()) {
        grid_->setFocus();
    }
}

} // namespace kvr
