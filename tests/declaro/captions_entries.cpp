// The detail-record dialogs, the box detail lists, the financial-statement box
// detail and the trial-balance row editor.
#include "caption_inventory.h"

namespace kvr::test {

// Returns the caption rows of the entry dialogs. For frmDetalleBalance only the first
// opening-balance field, txtSaldoIni_0, anchors its caption, not every field of that kind.
const std::vector<CaptionRow>& entryCaptions() {
    using enum CaptionPlace;
    // The vector is a function-local static: it is built once on the first call, with that
    // initialization safe across threads, and every caller then gets the same object.
    static const std::vector<CaptionRow> rows{
        {"frmRetDistribucionUtil", "Documento", Over, "cboDocumento"},
        {"frmRetDistribucionUtil", "Nombre o Razón Social", Over, "optDesc_0"},
        {"frmRetDistribucionUtil", "Dividendo", Over, "mkeFecDistrib"},
        {"frmFideicomiso", "Fideicomitente", Over, "cboDocumentoFide"},
        {"frmFideicomiso", "Empresa Fiduciaria", Over, "cboTipoFid"},
        {"frmFideicomiso", "Beneficiario", Over, "cboDocumentoBen"},
        {"frmFideicomiso", "Patrimonio Fideicometido", Over, "cboPatrimonio"},
        {"frmFideicomiso", "Saldo al 31/12/2004", Over, "txtSaldo"},
        {"frmDetVehiculos", "Categoría", Over, "optCategVeh_0"},
        {"frmPerdidasExtraord", "Pérdidas Extraordinarias", Over, "mkePerdidaExtraord"},
        {"frmDetalleBalance", "Cuenta", Over, "cboCuentas"},
        {"frmDetalleBalance", "Balance de Comprobación", Over, "txtSaldoIni_0"},
    };
    // The const reference stays valid until program exit, so callers may keep it without copying.
    return rows;
}

} // namespace kvr::test
