// The record editors of the other detail lists, the box 127 dialog and the
// industry statements.
#include "caption_inventory.h"

#include <span>

namespace kvr::test {

namespace {

using enum CaptionPlace;

// A statement line's caption beside its field.
struct Line {
    // The name of the control the caption belongs to. lines() stores it as the row's field, with
    // the caption placed Beside it.
    const char* field;
    // The caption text, kept exactly. Several captions, such as the total-loss and credit lines,
    // end in a space, and trimming that space would change the row.
    const char* caption;
};

// The opening lines of the hydrocarbons lot statement.
const Line kLotOpening[] = {
    {"TxtValor0", "N°de Lote en Exploración y/o Explotación o Actividad"},
    {"TxtValor1", "Descripción del Lote en Exploración y/o Explotación o Actividad"},
    {"mkeFecFirma", "Fecha de Firma del Convenio"},
    {"mkeFecVigencia", "Fecha de Vigencia del Convenio"},
    {"TxtValor4", "Plazo de Duración del Convenio (Años)"},
};
// The opening lines of the mining concession statement.
const Line kConcessionOpening[] = {
    {"TxtValor0", "N°de Código de Concesión o U.E.A."},
    {"TxtValor1", "Nombre de la Concesión o U.E.A."},
    {"mkeFecFirma", "Fecha de Firma del Convenio"},
    {"mkeFecVigencia", "Fecha de Vigencia del Convenio"},
    {"TxtValor4", "Plazo Duración del Convenio (Años)"},
};
// The balance and the income statement up to the result, lines 5 to 16 of
// both statements.
const Line kBalanceAndResult[] = {
    {"TxtValor5", "Total Activo"},
    {"TxtValor6", "Total Pasivo"},
    {"TxtValor7", "Total Patrimonio"},
    {"TxtValor8", "Ventas Netas"},
    {"TxtValor9", "Costo de Ventas"},
    {"TxtValor10", "Otros Ingresos"},
    {"TxtValor11", "REI del ejercicio positivo"},
    {"TxtValor12", "REI del ejercicio negativo"},
    {"TxtValor13", "Otros Gastos"},
    {"TxtValor14", "Distribución Legal de la Renta"},
    {"TxtValor15", "Resultado antes de Impto (Utilidad)"},
    {"TxtValor16", "Resultado antes de Impto (Pérdida)"},
};
// The lot's lines from the loss of other contracts on.
const Line kLotTax[] = {
    {"TxtValor17", "Pérdida de otros contratos o activid. relacionad."},
    {"TxtValor18", "Adiciones"},
    {"TxtValor19", "Deducciones"},
    {"TxtValor20", "Total Renta Imponible"},
    {"TxtValor21", "Total Pérdida "},
    {"TxtValor22", "Pérdida de Ejercicios anteriores"},
    {"TxtValor23", "Inversiones en la Amazonía"},
    {"TxtValor24", "Renta Neta Imponible"},
    {"TxtValor25", "Tasa del Impto a la Renta aplicada"},
    {"TxtValor26", "Impuesto Mínimo a la Renta"},
    {"TxtValor27", "Impuesto a la Renta"},
};
// The concession's lines from the additions on: the tax and its settlement.
const Line kConcessionTax[] = {
    {"TxtValor17", "Adiciones"},
    {"TxtValor18", "Deducciones"},
    {"TxtValor19", "Total Renta Imponible"},
    {"TxtValor20", "Total Pérdida "},
    {"TxtValor21", "Pérdida de Ejercicios anteriores"},
    {"TxtValor22", "Inversiones en la Amazonía"},
    {"TxtValor23", "Renta Neta Imponible"},
    {"TxtValor24", "Tasa del Impto a la Renta aplicada  (%)"},
    {"TxtValor25", "Impuesto Mínimo a la Renta"},
    {"TxtValor26", "Impuesto a la Renta"},
    {"TxtValor27", "Otros Créditos s/der.Devolución "},
    {"TxtValor28", "Saldo a favor del ejercicio anterior"},
    {"TxtValor29", "Pagos a cuenta"},
    {"TxtValor30", "Otros Créditos c/der.Devolución "},
    {"TxtValor31", "Sub - total"},
    {"TxtValor32", "Pagos ITAN contra impto regularización"},
    {"TxtValor33", "Saldo de ITAN no aplicado como crédito "},
    {"TxtValor34", "Saldo a favor del Fisco"},
    {"TxtValor35", "Saldo a favor del Contribuyente"},
    {"TxtValor36", "Actualización del Saldo"},
};

// Each line's caption beside its field, the parts of a statement in turn.
void lines(std::vector<CaptionRow>& rows, const char* window,
           std::initializer_list<std::span<const Line>> parts) {
    // Each braced array converts to a span of dynamic extent, so the parts can differ in length
    // without their sizes being written out. Parts are walked in the order given, and each part in
    // array order.
    for (const std::span<const Line> part : parts) {
        for (const Line& line : part) {
            // Appends one Beside row per line, repeating the window on each. For
            // frmDetalleHidrocarburos the parts give 5 + 12 + 11 = 28 rows, covering TxtValor0 to
            // TxtValor27, with the two date fields in place of TxtValor2 and TxtValor3. For
            // frmDetalleMineras they give 5 + 12 + 20 = 37 rows, up to TxtValor36.
            rows.push_back({window, line.caption, Beside, line.field});
        }
    }
}

// Appends one row per caption, in the order given, marked Shown and with no control. It is used
// for each window's command buttons.
void buttons(std::vector<CaptionRow>& rows, const char* window,
             std::initializer_list<const char*> captions) {
    for (const char* caption : captions) {
        rows.push_back({window, caption, Shown});
    }
}

// Builds the record rows in three steps: the literal rows, then the two statements' line rows,
// then every window's buttons. As a result, the rows of one window are not contiguous.
// frmDetalleMineras, for instance, has its headings among the literals, its 37 lines after the
// hydrocarbons lines, and its two buttons among the later loops.
std::vector<CaptionRow> recordRows() {
    // A non-static local, filled in place and then returned. The statement headings in this list
    // name only the first field of each section, namely TxtValor0, TxtValor5 and TxtValor8, while
    // lines() adds a caption beside every field.
    std::vector<CaptionRow> rows{
        // The box detail lists; the credit list as box 136 opens it.
        {"frmLstDetalleCredReinvers", "Detalle de la casilla 136 - Crédito por Reinversiones",
         Title},
        {"frmLstDetalleCredReinvers", "Detalle de Créditos por Reinversiones", Over,
         "grdDetalleCasilla"},
        {"frmLstDetalleCredReinvers", "Tipo de norma", Shown},
        {"frmLstDetalleCredReinvers", "Número", Shown},
        {"frmLstDetalleCredReinvers", "Monto", Shown},
        {"frmLstDetalleCredReinvers", "Total Monto Crédito :", Beside, "lblTotal"},
        {"frmListDetDonaciones", "Detalle Casilla 227 - Detalle de Donaciones", Title},
        {"frmListDetDonaciones", "Registro Detalle de Donaciones", Over, "grdDetalleCasilla"},
        {"frmListDetDonaciones", "RUC de la entidad beneficiaria", Shown},
        {"frmListDetDonaciones", "Nombre o denominación de la entidad beneficiaria", Shown},
        {"frmListDetDonaciones", "Fecha de la Donación", Shown},
        {"frmListDetDonaciones", "Monto de la Donación", Shown},
        {"frmListDetDonaciones", "Total Monto Donaciones :", Beside, "txtTotalDonaciones"},
        {"frmListaDetEmpReorg", "Detalle de Reorganización de Empresas", Title},
        {"frmListaDetEmpReorg", "Empresas Registradas", Over, "grdDetalleCasilla"},
        {"frmListaDetEmpReorg", "Número de RUC", Shown},
        {"frmListaDetEmpReorg", "Razón Social", Shown},
        {"frmListaDetEmpReorg", "Total de Empresas Registradas :", Beside, "TxtTotalEmpresas"},
        {"frmListDetInverAmazonia", "Detalle Casilla 150 - Inversión en la Amazonía", Title},
        {"frmListDetInverAmazonia", "Registro Detalle Inversión en la Amazonía", Over,
         "grdDetalleCasilla"},
        {"frmListDetInverAmazonia", "Número de RUC", Shown},
        {"frmListDetInverAmazonia", "Razón Social", Shown},
        {"frmListDetInverAmazonia", "Monto Invertido", Shown},
        {"frmListDetInverAmazonia", "Total Monto Invertido :", Beside, "TxtTotalEmpresas"},
        {"frmLstDetFuenteExt",
         "Detalle Casilla 123 - Crédito por Impuesto a la Renta de Fuente Extranjera", Title},
        {"frmLstDetFuenteExt", "Registro Detalle Fuente Extranjera", Over, "grdDetalleCasilla"},
        {"frmLstDetFuenteExt", "Nombre del País", Shown},
        {"frmLstDetFuenteExt", "Monto del Impuesto", Shown},
        {"frmLstDetFuenteExt", "Total Monto del Impuesto :", Beside, "TxtTotalEmpresas"},
        // Their entry dialogs.
        {"frmDetalleDonaciones", "Detalle de Donaciones -  Casilla 227", Title},
        {"frmDetalleDonaciones", "Registro del Detalle de Donaciones", Over, "txtNumRUC"},
        {"frmDetalleDonaciones", "RUC de la entidad beneficiaria : ", Beside, "txtNumRUC"},
        {"frmDetalleDonaciones", "Nombre o denominación de la entidad beneficiaria : ", Beside,
         "txtNombres"},
        {"frmDetalleDonaciones", "Fecha de Donación : ", Beside, "mkeFecDonacion"},
        {"frmDetalleDonaciones", "Monto de la Donación : ", Beside, "txtMontoDonacion"},
        {"frmDetEmpresasReorg", "Registro Empresa Reorganizada", Title},
        {"frmDetEmpresasReorg", "Empresa", Over, "txtNumDoc"},
        {"frmDetEmpresasReorg", "Número de RUC :", Beside, "txtNumDoc"},
        {"frmDetEmpresasReorg", "Razón Social :", Beside, "TxtRazon"},
        {"frmDetInverAmazoniaIng", "Registro de Inversiones en la Amazonía", Title},
        {"frmDetInverAmazoniaIng", "Empresa", Over, "txtNumDoc"},
        {"frmDetInverAmazoniaIng", "Número de RUC :", Beside, "txtNumDoc"},
        {"frmDetInverAmazoniaIng", "Razón Social :", Beside, "TxtRazon"},
        {"frmDetInverAmazoniaIng", "Monto Invertido :", Beside, "txtMontoInv"},
        {"frmDetalleFuenteExt", "Registro Inversiones en el Extranjero", Title},
        {"frmDetalleFuenteExt", "Detalle de la Inversión en el Extranjero", Over, nullptr},
        {"frmDetalleFuenteExt", "País", Over, "cboPais"},
        {"frmDetalleFuenteExt", "Código :", Beside, "cboPais"},
        {"frmDetalleFuenteExt", "Monto del Impuesto :", Beside, "TxtMtoImpuesto"},
        // The credit entry as the list of box 136 opens it.
        {"frmDetalleCredReinversIng", "Detalle Crédito por Reinversiones", Title},
        {"frmDetalleCredReinversIng", "Norma", Over, "cboNorma"},
        {"frmDetalleCredReinversIng", "Tipo  :", Beside, "cboNorma"},
        {"frmDetalleCredReinversIng", "Número :", Beside, "txtNumero"},
        {"frmDetalleCredReinversIng", "Monto :", Beside, "TxtMtoRetenido"},
        // Box 127: each box's description, then its number, then its field.
        {"frmSaldoFavorEjercAnt",
         "Detalle Casilla 127 - Saldo a favor no  aplicado del ejercicio anterior", Title},
        {"frmSaldoFavorEjercAnt", "Saldo a favor no aplicado del ejercicio anterior", Over,
         "TxtValor202"},
        {"frmSaldoFavorEjercAnt", "Saldo a favor del ejercicio 2005", Beside, "TxtValor202"},
        {"frmSaldoFavorEjercAnt", "202", Beside, "TxtValor202"},
        {"frmSaldoFavorEjercAnt",
         "( - ) Saldo a favor del ejercicio 2005 aplicado en el ejercicio 2006", Beside,
         "TxtValor203"},
        {"frmSaldoFavorEjercAnt", "203", Beside, "TxtValor203"},
        {"frmSaldoFavorEjercAnt",
         "( - ) Saldo a favor del ejercicio 2005 aplicado en el ejercicio 2007", Beside,
         "TxtValor204"},
        {"frmSaldoFavorEjercAnt", "204", Beside, "TxtValor204"},
        {"frmSaldoFavorEjercAnt", "Total :", Beside, "TxtValor127"},
        {"frmSaldoFavorEjercAnt", "127", Beside, "TxtValor127"},
        // Box 332's breakdown, which no caller opens.
        {"frmDetalleCasilla332", "Detalle Casilla 332 - Tributos por Pagar", Title},
        {"frmDetalleCasilla332", "Tributos por Pagar", Over, nullptr},
        {"frmDetalleCasilla332", "VELKA", Beside, "TxtValor_0"},
        {"frmDetalleCasilla332", "Gobiernos Municipales", Beside, "TxtValor_1"},
        {"frmDetalleCasilla332", "Otros", Beside, "TxtValor_2"},
        {"frmDetalleCasilla332", "Total Casilla 332 :", Beside, "TxtValor_3"},
        // The record editors of the return form's lists.
        {"frmDetalleMermas", "Registro de Detalle de Mermas", Title},
        {"frmDetalleMermas", "Merma", Over, "cboInformeElabPor"},
        {"frmDetalleMermas", "Informe Técnico Elaborado por :", Beside, "cboInformeElabPor"},
        {"frmDetalleMermas", "N° de Informe Técnico :", Beside, "txtNumInforme"},
        {"frmDetalleMermas", "Fecha de Informe Técnico :", Beside, "mkeFecInfTecnico"},
        {"frmDetalleMermas", "Tipo de Documento :", Beside, "cboTipoDoc"},
        {"frmDetalleMermas", "Número de Documento :", Beside, "txtNumDoc"},
        {"frmDetalleMermas", "Apellidos y nombres / Razón Social :", Beside, "txtDesNomRazon"},
        {"frmDetalleMermas", "Nro. Colegiatura :", Beside, "txtNumColegiatura"},
        {"frmDetalleMermas", "Importe de la Merma en S/.  :", Beside, "txtMontoMerma"},
        {"frmDetalleDesmedros", "Registro de Detalle de Desmedros", Title},
        {"frmDetalleDesmedros", "Desmedro", Over, "cboDestruccionEfectuada"},
        {"frmDetalleDesmedros", "Destrucción efectuada ante :", Beside, "cboDestruccionEfectuada"},
        {"frmDetalleDesmedros", "Tipo de Documento :", Beside, "cboTipoDocumento"},
        {"frmDetalleDesmedros", "Número de Documento :", Beside, "txtNumDoc"},
        {"frmDetalleDesmedros", "Apellidos y Nombres :", Beside, "txtNombres"},
        {"frmDetalleDesmedros", "Identificación Juzgado de Paz :", Beside, "txtJuzgado"},
        {"frmDetalleDesmedros", "Fecha de Comunicación Previa a VELKA :", Beside, "mkeFecComVelka"},
        {"frmDetalleDesmedros", "Fecha de Destrucción :", Beside, "mkeFecDestrucc"},
        {"frmDetalleDesmedros", "Importe del Desmedro en S/. :", Beside, "txtImporteDesmedro"},
        {"frmDetalleRegalias", "Registro de Detalle de Regalías a Beneficiarios Domiciliados",
         Title},
        {"frmDetalleRegalias", "Regalía a Beneficiario Domiciliado", Over, "mkeFecContrato"},
        {"frmDetalleRegalias", "Fecha de Contrato :", Beside, "mkeFecContrato"},
        {"frmDetalleRegalias", "Tipo de Documento :", Beside, "cboTipoDoc"},
        {"frmDetalleRegalias", "Número de Documento :", Beside, "txtNumDoc"},
        {"frmDetalleRegalias", "Nombre Beneficiario Domiciliado :", Beside, "txtNomBeneficiario"},
        {"frmDetalleRegalias", "Monto Devengado (S/.) :", Beside, "txtMontoDevengado"},
        {"frmDetalleAlquileres", "Registro de Detalle de Alquileres", Title},
        {"frmDetalleAlquileres", "Alquiler", Over, "CmbTipDoc245"},
        {"frmDetalleAlquileres",
         "Apellidos y nombres, denominación o razón social de la persona que le alquila  o "
         "sub-alquila el bien mueble o inmueble :",
         Beside, "txtNombresAlquiler"},
        {"frmDetalleAlquileres",
         "Documento de identidad de la persona que le alquila el bien :", Over, "CmbTipDoc245"},
        {"frmDetalleAlquileres", "Tipo :", Beside, "CmbTipDoc245"},
        {"frmDetalleAlquileres", "Descripción del  Tipo de Documento :", Beside, "txtDescDoc"},
        {"frmDetalleAlquileres", "Número de Documento :", Beside, "txtNumDoc"},
        {"frmDetalleAlquileres", "Monto  anual del alquiler (S/.) :", Beside, "txtMontoAnual"},
        // The statements of the demo's lot and concession, annex 1 each.
        {"frmDetalleHidrocarburos", "Hidrocarburos - Anexo", Title},
        {"frmDetalleHidrocarburos", "Anexo de Hidrocarburos", Over, nullptr},
        {"frmDetalleHidrocarburos", "Anexo 1", Over, "TxtValor0"},
        {"frmDetalleHidrocarburos", "I - BALANCE GENERAL", Over, "TxtValor5"},
        {"frmDetalleHidrocarburos", "II - ESTADO GANANCIAS Y PERDIDAS ", Over, "TxtValor8"},
        {"frmDetalleMineras", "Mineras - Anexo", Title},
        {"frmDetalleMineras", "Anexo de Mineras", Over, nullptr},
        {"frmDetalleMineras", "Anexo 1", Over, "TxtValor0"},
        {"frmDetalleMineras", "I - BALANCE GENERAL", Over, "TxtValor5"},
        {"frmDetalleMineras", "II - ESTADO GANANCIAS Y PERDIDAS ", Over, "TxtValor8"},
    };
    // kBalanceAndResult is shared by both statements, so an edit to it changes both windows' rows
    // at once. The opening and tax parts stay separate because the fields from TxtValor17 on hold
    // different lines. On the lot, TxtValor17 is the loss of other contracts; on the concession it
    // is the additions.
    lines(rows, "frmDetalleHidrocarburos", {kLotOpening, kBalanceAndResult, kLotTax});
    // The concession's tax part runs nine fields further than the lot's, through the credits,
    // payments and settlement balances.
    lines(rows, "frmDetalleMineras", {kConcessionOpening, kBalanceAndResult, kConcessionTax});
    // The five list windows each get four buttons, 20 rows in all. They are appended in the order
    // the windows are named here.
    for (const char* window :
         {"frmLstDetalleCredReinvers", "frmListDetDonaciones", "frmListaDetEmpReorg",
          "frmListDetInverAmazonia", "frmLstDetFuenteExt"}) {
        // The same four captions, with the & marker, for every list window.
        buttons(rows, window, {"&Nuevo", "&Modificar", "&Eliminar", "&Salir"});
    }
    // Nine entry windows, the two statements among them, get a Grabar and a Salir button, which
    // adds 18 rows.
    for (const char* window :
         {"frmDetalleDonaciones", "frmDetEmpresasReorg", "frmDetInverAmazoniaIng",
          "frmDetalleCasilla332", "frmDetalleMermas", "frmDetalleDesmedros", "frmDetalleRegalias",
          "frmDetalleHidrocarburos", "frmDetalleMineras"}) {
        // frmDetalleCasilla332 is included here like the others, so its rows are complete even
        // though the list comment above notes that no caller opens it.
        buttons(rows, window, {"&Grabar", "&Salir"});
    }
    // These two entry dialogs confirm with Aceptar instead of Grabar. Both captions keep the &
    // marker.
    for (const char* window : {"frmDetalleFuenteExt", "frmDetalleCredReinversIng"}) {
        // Adds four rows, two per window.
        buttons(rows, window, {"&Aceptar", "&Salir"});
    }
    // Kept out of the loop above because its Aceptar has no & marker while its Salir has one. The
    // strings are kept exactly as shown.
    buttons(rows, "frmSaldoFavorEjercAnt", {"Aceptar", "&Salir"});
    // This is the only window whose two button captions both lack the & marker.
    buttons(rows, "frmDetalleAlquileres", {"Aceptar", "Salir"});
    // In all, the rows are the literals plus 65 statement lines and 46 buttons. The local vector
    // is returned without a copy, either elided or moved.
    return rows;
}

} // namespace

// Returns the record rows. Unlike the other inventories, they come from a builder, because part of
// them is appended in loops rather than written out in one braced list.
const std::vector<CaptionRow>& recordCaptions() {
    // Initialized once, on the first call, from recordRows(), with that initialization safe across
    // threads. Later calls skip the builder and reuse the same vector.
    static const std::vector<CaptionRow> rows = recordRows();
    // A shared const reference that stays valid until program exit.
    return rows;
}

} // namespace kvr::test
