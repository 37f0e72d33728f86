#include "frm_cont_abrir_env.h"

#include "busy_cursor.h"
#include "help_key.h"
#include "window_placement.h"

#include <QTableView>

namespace kvr {

namespace {

constexpr int kWidthTwips = 9195;
constexpr int kHeightTwips = 4530;
// RUC, name, period, form, order number, send date, control number and the
// hidden correlative: each wide enough for its caption and its values in the
// default font at 96 dpi, the name taking what is left of the grid beside a
// vertical scroll bar.
const std::vector<int> kColumnTwips{1440, 1410, 840, 1170, 1260, 1170, 960, 600};

} // namespace

FrmContAbrirEnv::FrmContAbrirEnv(AppServices& services, Session& session, StatusPanels& panels,
                                 QWidget* mainWindow)
    : QDialog(mainWindow), model_(services, session, panels) {
    resizeInTwips(this, kWidthTwips, kHeightTwips);
    const BusyCursor hourglass;
    setObjectName(QStringLiteral("FrmContAbrirEnv"));
    // F1 opens the help at the chooser's topic.
    onHelpKey(*this, [this, &services, &session] {
        showHelp(services, session, FrmContAbrirEnvModel::kHelpContextId, windowTitle());
    });
    setWindowTitle(model_.caption());
    widgets_ = buildChooserWidgets(this, FrmContAbrirEnvModel::kFrameCaption, model_.prompt(),
                                   model_.actionCaption());
    wireChooser(
        this, widgets_, model_.list(), &model_.list(), kColumnTwips, [this] { accion(); },
        [this] { salir(); });
    widgets_.grid->setColumnHidden(FrmContAbrirEnvModel::kColumnCorrel, true);
    model_.onEnabledChanged([this](bool enabled) { setEnabled(enabled); });

    // The one load of the opening; the first showing finds the list read.
    // Coming back from the return form and a delete reload it themselves.
    model_.cargar();
    widgets_.grid->setEnabled(model_.gridEnabled());
}

void FrmContAbrirEnv::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    pCentraForm(parentWidget(), this);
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
