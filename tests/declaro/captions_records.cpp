// The record editors of the other detail lists, the box 127 dialog and the
// industry statements.
#include "caption_inventory.h"

namespace kvr::test {

const std::vector<CaptionRow>& recordCaptions() {
    using enum CaptionPlace;
    static const std::vector<CaptionRow> rows{
        {"frmDetalleDonaciones", "Registro del Detalle de Donaciones", Over, "txtNumRUC"},
        {"frmDetEmpresasReorg", "Empresa", Over, "txtNumDoc"},
        {"frmDetInverAmazoniaIng", "Empresa", Over, "txtNumDoc"},
        {"frmDetalleCasilla332", "Tributos por Pagar", Over, nullptr},
        {"frmDetalleMermas", "Merma", Over, "cboInformeElabPor"},
        {"frmDetalleDesmedros", "Desmedro", Over, "cboDestruccionEfectuada"},
        {"frmDetalleRegalias", "Regalía a Beneficiario Domiciliado", Over, "mkeFecContrato"},
        {"frmDetalleAlquileres", "Alquiler", Over, "CmbTipDoc245"},
        {"frmDetalleFuenteExt", "Detalle de la Inversión en el Extranjero", Over, nullptr},
        {"frmDetalleFuenteExt", "País", Over, "cboPais"},
        {"frmDetalleCredReinversIng", "Norma", Over, "cboNorma"},
        {"frmDetalleHidrocarburos", "Anexo de Hidrocarburos", Over, nullptr},
        {"frmDetalleMineras", "Anexo de Mineras", Over, nullptr},
    };
    return rows;
}

} // namespace kvr::test
