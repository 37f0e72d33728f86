#include "frm_cont_abrir_env.h"

namespace kvr {

FrmContAbrirEnv::FrmContAbrirEnv(AppServices& services, Session& session, StatusPanels& panels,
                                 QWidget* mainWindow)
    : ReturnChooserWindow(services, session,
                          std::make_unique<FrmContAbrirEnvModel>(services, session, panels),
                          // RUC, name, period, form, order number, send date,
                          // control number and the hidden correlative: each
                          // wide enough for its caption and its values in the
                          // default font at 96 dpi, the name taking what is
                          // left of the grid beside a vertical scroll bar.
                          {QStringLiteral("FrmContAbrirEnv"),
                           9195,
                           4530,
                           {1440, 1410, 840, 1170, 1260, 1170, 960, 600}},
                          mainWindow) {}

} // namespace kvr
