// The return form, every page.
#include "caption_inventory.h"

namespace kvr::test {

const std::vector<CaptionRow>& returnFormCaptions() {
    using enum CaptionPlace;
    static const std::vector<CaptionRow> rows{
        {"FrmQZN-enviada", "Número de orden", Over, "TxtNumOrdenE_0"},
        {"FrmQZN", "Datos básicos del contribuyente", Over, "txtNumRUC"},
        {"FrmQZN", "Balance de Comprobación", Over, "OptActEco_1"},
        {"FrmQZN", "Alquileres", Over, "OptAlquileres_1"},
        {"FrmQZN", "Rectificatoria", Over, "OptRectifica_1"},
        {"FrmQZN", "ITF por regularizar -  Inc. g) Articulo 9 Ley Nro. 28194", Over, "OptITF_1"},
        {"FrmQZN", "Inafectación", Over, "OptInafectacion_1"},
        {"FrmQZN", "Exoneración", Over, "OptTipoCont_1"},
        {"FrmQZN", "Beneficios Tributarios", Over, "OptBeneficiosTrib_1"},
        {"FrmQZN", "Convenio de Estabilidad", Over, "OptConvEstab_1"},
        {"FrmQZN", "Donaciones", Over, "OptDonaciones_1"},
        {"FrmQZN", "Minería D.S. 014-92-EM ", Over, "OptMineria_1"},
        {"FrmQZN", "Hidrocarburos Ley 26221", Over, "OptHidrocarburos_1"},
        {"FrmQZN", "Contribuyentes ubicados en la Amazonía", Over, "OptUbicAmazonia_1"},
        {"FrmQZN", "Acogimiento a la Ley de la Amazonía", Over, "OptLeyAmazonia_1"},
        {"FrmQZN", "Régimen de Amazonía", Over, "OptDomFiscal_1"},
        {"FrmQZN", "Domicilio Fiscal", Over, "OptDomFiscal_1"},
        {"FrmQZN", "Registros Públicos", Over, "TxtOfReg"},
        {"FrmQZN", "Activos Fijos", Over, "TxtActFijAmazonia"},
        {"FrmQZN", "Reorganización de Sociedades", Over, "OptReorganizacion_1"},
        {"FrmQZN", "Impuesto Temporal a los Activos Netos - ITAN", Over, "OptItan_1"},
        {"FrmQZN", "Declaración Jurada Informativa", Over, "optPTDesJurInf_0"},
        {"FrmQZN", "Estudio Técnico", Over, "optPTEstudioTec_0"},
        {"FrmQZN", "Datos del contador", Over, "TxtNombreA"},
        {"FrmQZN", "Datos del representante legal", Over, "txtApellidoRL"},
        {"FrmQZN", "Monto de ingresos anuales no considerados", Over, "OptIngAnual_1"},
    };
    return rows;
}

} // namespace kvr::test
