// The box assistants and the fixed-asset schedules.
#include "caption_inventory.h"

namespace kvr::test {

const std::vector<CaptionRow>& assistantCaptions() {
    using enum CaptionPlace;
    static const std::vector<CaptionRow> rows{
        {"frmInverExtranjero", "Datos de la Inversión", Over, "TxtBeneficiario"},
        {"frmInverExtranjero", "Razón Social, Entidad o Nombre de la Empresa en el Exterior", Over,
         "TxtBeneficiario"},
        {"frmInverExtranjero", "País", Over, "cboPais"},
        {"frmInverExtranjero", "Vinculación con la empresa en el exterior", Over, "cboVinculacion"},
        {"frmInverExtranjero", "Tipo de operación realizada", Over, "cboTipoOper"},
        {"frmPerdidaEjercAnt", "Año e Importe", Over, "MkeAnho"},
    };
    return rows;
}

} // namespace kvr::test
