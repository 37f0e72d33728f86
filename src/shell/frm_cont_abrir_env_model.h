#pragma once

#include "return_chooser_model.h"

namespace kvr {

// The sent-return chooser FrmContAbrirEnv: the sent copies (HCAB joined with
// CONT) of the period and form that the user may see, one row per copy, each
// taxpayer's newest copy first, in the session's giModo, read at every
// press: 1 opens the current copy in the return form to register its order
// number, 3 deletes the copy after a confirmation. The return form reads the
// order number of the current row (nordenActual) while it loads the copy.
class FrmContAbrirEnvModel : public ReturnChooserModel {
public:
    static constexpr int kHelpContextId = 1023;

    FrmContAbrirEnvModel(AppServices& services, Session& session, StatusPanels& panels);

    // The load, once when the dialog opens: the list read with the cursor on
    // its first row; the grid stays disabled when nothing was listed.
    void cargar() { open(); }
    // Coming back from the return form: the list loaded again and the cursor
    // back on the saved row position.
    void activar() { reload(); }
};

} // namespace kvr
