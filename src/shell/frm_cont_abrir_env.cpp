#include "frm_cont_abrir_env.h"

namespace kvr {

FrmContAbrirEnv::FrmContAbrirEnv(AppServices& services, Session& session, StatusPanels& panels,
                                 QWidget* mainWindow)
    : ReturnChooserWindow(
          services, session, std::make_unique<FrmContAbrirEnvModel>(services, session, panels),
          {QStringLiteral("FrmContAbrirEnv"), 9195, 4530, nullptr, true}, mainWindow) {}

} // namespace kvr
