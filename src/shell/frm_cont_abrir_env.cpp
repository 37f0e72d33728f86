#include "frm_cont_abrir_env.h"

#include "busy_cursor.h"
#include "twips.h"
#include "window_placement.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace kvr {

namespace {

constexpr int kWidthTwips = 9195;
constexpr int kHeightTwips = 4530;

} // namespace

FrmContAbrirEnv::FrmContAbrirEnv(Session& session, StatusPanels& panels, Messages& messages,
                                 QWidget* mainWindow, const FormRegistry& registry)
    : QDialog(mainWindow), model_(session, panels, messages, registry) {
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    resize(twips::toPixels(kWidthTwips, dpi), twips::toPixels(kHeightTwips, dpi));
    const BusyCursor hourglass;
    setObjectName(QStringLiteral("FrmContAbrirEnv"));
    setProperty("HelpContextID", ContAbrirEnvModel::kHelpContextId);
    setWindowTitle(model_.caption());
    widgets_ = buildChooserWidgets(this, ContAbrirEnvModel::kFrameCaption, model_.prompt(),
                                   model_.actionCaption());
    QTableView* grid = widgets_.grid;
    grid->setModel(&model_.list());
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnHidden(ContAbrirEnvModel::kColumnCorrel, true);
    followCurrentRow(grid, model_.list(), this);
    connect(grid, &QTableView::doubleClicked, this, [this] { accion(); });
    connect(widgets_.accion, &QPushButton::clicked, this, [this] { accion(); });
    connect(widgets_.salir, &QPushButton::clicked, this, [this] { salir(); });
    model_.enabledChanged = [this](bool enabled) { setEnabled(enabled); };

    model_.cargar();
    grid->setEnabled(model_.gridEnabled());
}

void FrmContAbrirEnv::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    pCentraForm(parentWidget(), this);
    model_.activar(); // the first activation
    if (model_.gridEnabled()) {
        widgets_.grid->setFocus();
    }
}

void FrmContAbrirEnv::accion() {
    const BusyCursor hourglass;
    model_.accion();
}

void FrmContAbrirEnv::salir() {
    model_.salir();
    accept();
}

} // namespace kvr
