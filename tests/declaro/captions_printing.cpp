// The print chooser, the page range, the spool viewer and the self-contained
// preview.
#include "caption_inventory.h"

namespace kvr::test {

const std::vector<CaptionRow>& printingCaptions() {
    using enum CaptionPlace;
    static const std::vector<CaptionRow> rows{
        // The print chooser of the working returns.
        {"FrmTipPrnR", "Imprimir Declaraciones", Title},
        {"FrmTipPrnR", "Seleccione la Declaración que desea imprimir :", Over, "grdContrib"},
        {"FrmTipPrnR", "Declaraciones Registradas", Over, nullptr},
        {"FrmTipPrnR", "RUC"},
        {"FrmTipPrnR", "Razón Social"},
        {"FrmTipPrnR", "Periodo"},
        {"FrmTipPrnR", "Formulario"},
        {"FrmTipPrnR", "Con Anexos"},
        {"FrmTipPrnR", "&Preliminar"},
        {"FrmTipPrnR", "&Imprimir"},
        {"FrmTipPrnR", "&Salir"},
        // The print chooser of the sent returns: every column.
        {"FrmTipPrnR-enviadas", "Imprimir Declaraciones Enviadas", Title},
        {"FrmTipPrnR-enviadas", "Seleccione la Declaración que desea imprimir :", Over,
         "grdContrib"},
        {"FrmTipPrnR-enviadas", "Declaraciones Enviadas", Over, nullptr},
        {"FrmTipPrnR-enviadas", "RUC"},
        {"FrmTipPrnR-enviadas", "Razón Social"},
        {"FrmTipPrnR-enviadas", "Periodo"},
        {"FrmTipPrnR-enviadas", "Formulario"},
        {"FrmTipPrnR-enviadas", "N.Orden"},
        {"FrmTipPrnR-enviadas", "Fecha Env."},
        {"FrmTipPrnR-enviadas", "Control"},
        {"FrmTipPrnR-enviadas", "Corr"},
        {"FrmTipPrnR-enviadas", "Con Anexos"},
        {"FrmTipPrnR-enviadas", "&Preliminar"},
        {"FrmTipPrnR-enviadas", "&Imprimir"},
        {"FrmTipPrnR-enviadas", "&Salir"},
        // The page range of the demo's print-out, and its notice with the
        // page count where its first line leaves the room for it.
        {"frmImpxPag", "Impresión de 48 páginas", Title},
        {"frmImpxPag", "Imprimir", Over, "txtPagDesde"},
        {"frmImpxPag", "&Desde :", Beside, "txtPagDesde"},
        {"frmImpxPag", "&Hasta :", Beside, "txtPagHasta"},
        {"frmImpxPag", "El reporte generado contiene", Beside, "txtTotPaginas"},
        {"frmImpxPag", "páginas."},
        {"frmImpxPag",
         "Si su consulta contiene más de 10 páginas puede ocasionar la caida del programa debido "
         "a la saturación de la memoria de la computadora. Se recomienda imprimir en rangos no "
         "mayores a 10 páginas."},
        {"frmImpxPag", "&Preliminar"},
        {"frmImpxPag", "&Cancelar"},
        // The spool viewer and the self-contained preview.
        {"frmPreview", "Presentación Preliminar", Title},
        {"frmVPrevia", "Vista Preliminar del Impuesto a la Renta", Title},
    };
    return rows;
}

} // namespace kvr::test
