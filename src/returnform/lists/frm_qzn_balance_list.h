#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The trial-balance list: the account editor, clearing back to the chart of
// accounts, the import, the column totals and the balancing boxes 240-243.
class FrmQZNBalanceList : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    // "&Detalle": the account of the current row in the row editor; the same
    // row stays current afterwards.
    void cmdDetalleBalance_Click();
    // "&Eliminar": after a confirmation the trial balance goes back to the
    // empty chart of accounts, in one transaction.
    void CmdEliminar_Click();
    // "&Importar": the import dialog, asked for first when the balance holds data.
    void CmdImportar_Click();
    // A double-click on a row edits its account, except on a sent return.
    void grdBalanceAPP_DblClick();

    // The fourteen column totals into the list's footers and the form's
    // totals, and the balancing figures into boxes 240 to 243.
    void pTotalizaBalanceGrilla();
};

} // namespace kvr
