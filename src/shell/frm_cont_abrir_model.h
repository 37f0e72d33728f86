#pragma once

#include "return_chooser_model.h"

namespace kvr {

// The working-return chooser FrmContAbrir: the working returns (CAB joined
// with CONT) of the period and form that the user may see, one row per
// taxpayer, in the mode iOpcion: 1 opens the current return in the return
// form, 3 deletes it after a confirmation.
class FrmContAbrirModel : public ReturnChooserModel {
public:
    static constexpr int kHelpContextId = 1022;

    // The picture column 4 shows for a header's estado: 0 a check mark, 1 a
    // diskette, 9 a cross; any other value is shown as its text.
    enum class EstadoPicture { Text, CheckMark, Diskette, Cross };
    static EstadoPicture estadoPicture(const QVariant& estado);

    FrmContAbrirModel(AppServices& services, Session& session, StatusPanels& panels, int iOpcion);

    // pCargadatos: loads the list and puts the cursor back on the saved row
    // position. The dialog runs it once when it opens; coming back from the
    // return form and a delete run it once more.
    void pCargadatos() { reload(); }
};

} // namespace kvr
