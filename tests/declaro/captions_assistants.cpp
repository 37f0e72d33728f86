// The box assistants and the fixed-asset schedules.
#include "caption_inventory.h"

#include <deque>
#include <string>

namespace kvr::test {

namespace {

using enum CaptionPlace;

// The additions of box 103 and of a block's worksheet, in field order: each
// concept, then on its second line its legal basis.
const char* const kAdditions[] = {
    "Mayor depreciación como consecuencia de revaluaciones voluntarias.\n"
    "Base legal: inciso l) del Articulo 44 del TUO de la Ley del impuesto a la Renta",
    "Depreciaciones de activo fijo en exceso.\n"
    "Base Legal : Inc f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la Renta  y "
    "Artículo 22 del Reglamento",
    "Mermas y desmedros de existencias no sustentados.\n"
    "Base Legal : Inc f) del Artículo 37 del TUO de la Ley del Impuesto a la Renta",
    "Adiciones por arrendamiento financiero.\n"
    "Base Legal : D.Leg 299 y modificatorias",
    "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros "
    "activos intangibles similares.\n"
    "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
    "Agregados para lo señalado en el Artídulo 63 en empresas de construcción o similares.\n"
    "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta",
    "Gastos Personales y de sustento del contribuyente y sus familiares.\n"
    "Base Legal : Inc. a) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
    "El Impuesto a la Renta.\n"
    "Base Legal :  Inc. b) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
    "Multas, recargos, intereses moratorios y sanciones.\n"
    "Base Legal :  Inc. c) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
    "Donaciones y cualquier acto de liberalidad.\n"
    "Base Legal :  Inc. d) del Artículo 44 de la Ley del Imp. a la Renta",
    "Sumas Invertidas en adquisición de bienes o mejoras de carácter permanente cargado a gastos.\n"
    "Base Legal :  Inc. e) del Artículo 44 y Artículo 41 del TUO de la Ley del Impuesto a la Renta",
    "Las asignaciones destinadas a la constitución de reservas o provisiones cuya deducción no "
    "admite la Ley del Imp. a la Renta.\n"
    "Base Legal :  Inc. f) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
    "Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el exterior.\n"
    "Base Legal : Inc. h) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
    "Gastos cuya documentación sustentatoria no cumpla con los requisitos y caract. establecidas "
    "en el Regl. de Comp. de Pago.\n"
    "Base Legal : Inc j) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
    "El Impuesto General a las Ventas que grava el retiro de bienes.\n"
    "Base Legal : Inc k) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
    "Impuesto a la Renta de Terceros asumido por el contribuyente.\n"
    "Base Legal : Artículo 47 del TUO de la Ley del Impuesto a la Renta",
    "La parte de los intereses que no excede el monto de los ingresos por intereses exonerados.\n"
    "Base Legal :  Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta",
    "Castigos por deudas incobrables que incumplen con los requisitos legales.\n"
    "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta   e Inc. g) "
    "del Artículo 21 del Reglamento",
    "Provisiones por  deudas de cobranza dudosa que incumplen con los requisitos legales.\n"
    "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. f) del "
    "Artículo 21 del Reglamento",
    "Exceso de remuneraciones al Directorio (6% de la utilidad comercial).\n"
    "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. l) del "
    "Artículo 21 del Reglamento",
    "Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT) .\n"
    "Base Legal : Inc. q) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. m)  "
    "del Artículo 21 del Reglamento",
    "Exceso de viaticos cargados a gastos.\n"
    "Base Legal : Inc. r) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  y  Artículo "
    "21 del Reglamento",
    "Exceso de Gastos sustentados con boleta de venta.\n"
    "Base Legal : Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. ñ) del Artículo 21 "
    "del Reglamento",
    "Gastos no devengados cargados a resultados.\n"
    "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta",
    "Gastos de ejercicios anteriores.\n"
    "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta",
    "Costos y/o Gastos pagados sin utilizar Medios de Pago. "
    "Base Legal: artículo 8° de la Ley 28194",
    "Otros",
};
// The deductions of box 105 and of a block's worksheet.
const char* const kDeductions[] = {
    "Depreciaciones de activo fijo.\n"
    "Base Legal : Inc. f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la Renta y "
    "Artículo 22 del Reglamento",
    "Deducciones por arrendamiento financiero.\n"
    "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC",
    "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros "
    "activos intangibles similares.\n"
    "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta  e Inc. a) "
    "del Artículo 25 del Reglamento",
    "Deducciones  para lo señalado en el Artídulo 63 en empresas de construcción o similares.\n"
    "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta  y Artículo 36 del "
    "Reglamento",
    "Dividendos Percibidos.\n"
    "Artículo 24-B del TUO de la Ley del Impuesto a la Renta",
    "Ingresos financieros exonerados.\n"
    "Base Legal : Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta",
    "Deducciones por personal con discapacidad empleado.\n"
    "Base Legal: Inc. z) del Artículo 37 del TUO de la Ley del Impuesto a la Renta.",
    "Otros",
};
// The months of the payment worksheets, by the index of their field.
const char* const kMonths[] = {
    nullptr,     "01 - 2006", "02 - 2006", "03 - 2006", "04 - 2006", "05 - 2006",
    "06 - 2006", "07 - 2006", "08 - 2006", "09 - 2006", "10 - 2006", "11 - 2006",
    "12 - 2006", "01 - 2007", "02 - 2007", "03 - 2007", "04 - 2007",
};
// The asset classes of both schedules, rows 1 to 9.
const char* const kAssetClasses[] = {
    "Terrenos",
    "Edificios y otras construcciones",
    "Maquinaria y equipo y otras unidades de explotación",
    "Unidades de transporte",
    "Muebles y enseres",
    "Equipos diversos",
    "Unidades de reemplazo",
    "Unidades por recibir",
    "Trabajos en curso",
};

// The name of a field of a control array: "TxtMonto" and 3 make "TxtMonto_3".
const char* element(const char* array, int index) {
    // The deque holds every name built so far and is never cleared, so each call adds one string
    // for the life of the program. A deque is used because emplace_back at its end leaves earlier
    // elements in place, so the char pointers handed out by earlier calls stay valid. A vector
    // could move its strings as it grows, and short strings kept inline would then leave those
    // pointers dangling.
    static std::deque<std::string> names;
    // The returned pointer refers into the stored string, not into a temporary, so a CaptionRow
    // can keep it as a plain const char*. Equal arguments still make a new entry: calling
    // element("TxtMonto", 0) twice stores two separate copies of "TxtMonto_0".
    return names.emplace_back(std::string(array) + '_' + std::to_string(index)).c_str();
}

// Each caption beside the field of its index.
template <std::size_t N>
void besideEach(std::vector<CaptionRow>& rows, const char* window, const char* const (&captions)[N],
                const char* array) {
    // N is deduced from the array's own length, so adding or removing a caption in kAdditions or
    // kDeductions changes the rows without touching this loop. Field indices start at 0, so
    // kAdditions' 27 entries land on TxtMonto_0 to TxtMonto_26, and kDeductions' 8 entries land on
    // TxtMonto_0 to TxtMonto_7.
    for (int i = 0; i < static_cast<int>(N); ++i) {
        // Position in the array is the only link between a caption and its field, which is why the
        // arrays must stay in field order. Swapping two entries would pair each caption with the
        // other's field.
        rows.push_back({window, captions[i], Beside, element(array, i)});
    }
}

// The months from `first` to `last`, each beside its field.
void months(std::vector<CaptionRow>& rows, const char* window, int first, int last) {
    // first and last are both inclusive and index kMonths directly. So first must be at least 1,
    // because index 0 holds nullptr, which would become the caption, and last must be at most 16.
    // For example, months(rows, "FrmAnexo131", 4, 16) yields 13 rows, from "04 - 2006" on
    // TxtUtilSaldo_4 through "04 - 2007" on TxtUtilSaldo_16.
    for (int m = first; m <= last; ++m) {
        // The caption and the field share the index m, so kMonths[m] always sits beside
        // TxtUtilSaldo_m. The nullptr at index 0 keeps month 1 at index 1, matching the fields,
        // which start at _1.
        rows.push_back({window, kMonths[m], Beside, element("TxtUtilSaldo", m)});
    }
}

// Adds the given captions to the window as Shown rows that name no field, in the order given.
void buttons(std::vector<CaptionRow>& rows, const char* window,
             std::initializer_list<const char*> captions) {
    for (const char* caption : captions) {
        // Only three members are given, so the field member of CaptionRow takes whatever default
        // its declaration supplies.
        rows.push_back({window, caption, Shown});
    }
}

// Builds the whole list in one pass: first the fixed titles, headings and single fields, then the
// generated per-row captions, then each window's buttons.
std::vector<CaptionRow> assistantRows() {
    // Column headings are placed Over the first field of the column they head. In FrmAnexo108 the
    // four year rows use TxtMonto_0 to TxtMonto_3, so the compensation heading sits over
    // TxtMonto_4, the first field of its own column. In FrmAnexo131 and FrmAnexo126 the payment
    // headings point at TxtUtilSaldo_4 because those windows' months start at index 4 further
    // down. DetAdicionesMH and DetDeduccionesMH carry no "Monto" heading row, unlike FrmAnexo103
    // and FrmAnexo105.
    std::vector<CaptionRow> rows{
        // Boxes 103 and 105: a concept column and an amount column.
        {"FrmAnexo103", "Asistente de Cálculo de Casilla 103", Title},
        {"FrmAnexo103", "Tipo de Adición", Shown},
        {"FrmAnexo103", "      Monto", Over, "TxtMonto_0"},
        {"FrmAnexo103", "Total Adiciones :", Beside, "TxtTotal"},
        {"FrmAnexo105", "Asistente de Cálculo de Casilla 105", Title},
        {"FrmAnexo105", "Tipo de Deducción", Shown},
        {"FrmAnexo105", "      Monto", Over, "TxtMonto_0"},
        {"FrmAnexo105", "Total Deducciones :", Beside, "TxtTotal"},
        // The per-block worksheets of the demo's hydrocarbons lot and mining
        // concession, annexes 1 and 2.
        {"DetAdicionesMH", "Hidrocarburos - Asistente de Cálculo de Adiciones - Anexo 1", Title},
        {"DetAdicionesMH", "Tipo de Adición", Shown},
        {"DetAdicionesMH", "Total Adiciones :", Beside, "TxtTotal"},
        {"DetDeduccionesMH", "Mineras - Asistente de Cálculo de Deducciones - Anexo 2", Title},
        {"DetDeduccionesMH", "Tipo de Deducción", Shown},
        {"DetDeduccionesMH", "Total Deducciones :", Beside, "TxtTotal"},
        // Box 108: four years, their balances and compensations.
        {"FrmAnexo108", "Asistente de Cálculo de Casilla 108", Title},
        {"FrmAnexo108", "DETERMINACION DE LA PERDIDA COMPENSABLE", Over, "TxtMonto_0"},
        {"FrmAnexo108", "Ejercicio", Shown},
        {"FrmAnexo108", " Saldo de pérdidas  al 31/12/2006", Over, "TxtMonto_0"},
        {"FrmAnexo108", "Compensación de Pérdidas", Over, "TxtMonto_4"},
        {"FrmAnexo108", "2002", Beside, "TxtMonto_0"},
        {"FrmAnexo108", "2003", Beside, "TxtMonto_1"},
        {"FrmAnexo108", "2004", Beside, "TxtMonto_2"},
        {"FrmAnexo108", "2005", Beside, "TxtMonto_3"},
        {"FrmAnexo108", "Total", Beside, "TxtTotal"},
        // The payments by month.
        {"FrmAnexo128", "Asistente de Cálculo de Casilla 128", Title},
        {"FrmAnexo128", "Pagos a cuenta mensuales del ejercicio :", Over, "TxtUtilSaldo_1"},
        {"FrmAnexo128", "Mes en que efectuó el Pago", Shown},
        {"FrmAnexo128", "Utilización del saldo a favor", Over, "TxtUtilSaldo_1"},
        {"FrmAnexo128", "Compensación  SFMB", Over, "TxtCompen_1"},
        {"FrmAnexo128", "Compensación ITAN", Over, "TxtCompenItan_1"},
        {"FrmAnexo128", "Compensación LEY 28843", Over, "TxtCompenLey_1"},
        {"FrmAnexo128", "Otros créditos ", Over, "TxtOtrosCred_1"},
        {"FrmAnexo128", "       Monto       Pagado", Over, "TxtPagos_1"},
        {"FrmAnexo128", "Total", Over, "TxtTotal_1"},
        {"FrmAnexo128", "Total importe :", Beside, "TxtTotalImp"},
        {"FrmAnexo130", "Asistente de Cálculo de Casilla 130", Title},
        {"FrmAnexo130",
         "Retenciones Renta 3ra Categoría (Art. 73-B de la Ley del Impto a la Rta, 54-A del Reg.) "
         ":",
         Over, "TxtUtilSaldo_1"},
        {"FrmAnexo130", "Mes en que efectuó la Retención", Shown},
        {"FrmAnexo130", "Monto de la Retención", Over, "TxtUtilSaldo_1"},
        {"FrmAnexo130", "Total Casilla 130 :", Beside, "TxtTotal"},
        {"FrmAnexo131", "Asistente de Cálculo de Casilla 131", Title},
        {"FrmAnexo131", "Pagos del ITAN :", Over, "TxtUtilSaldo_4"},
        {"FrmAnexo131", "Mes en que efectuó el Pago", Shown},
        {"FrmAnexo131", "Pago  (No incluye intereses)", Over, "TxtUtilSaldo_4"},
        {"FrmAnexo131", "Total Casilla 131 :", Beside, "TxtTotal"},
        {"FrmAnexo126", "Asistente de Cálculo de Casilla 126", Title},
        {"FrmAnexo126", "Pagos a cuenta del Impuesto a la Renta acreditados contra el ITAN :", Over,
         "TxtUtilSaldo_4"},
        {"FrmAnexo126", "Mes en que efectuó el Pago", Shown},
        {"FrmAnexo126", "Pago (No incluye intereses)", Over, "TxtUtilSaldo_4"},
        {"FrmAnexo126", "Total Casilla 126 :", Beside, "TxtTotal"},
        // The fixed-asset schedule of box 317: its window caption is a blank.
        {"FrmAnexo317A", " ", Title},
        {"FrmAnexo317A", "RESUMEN DEL MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO", Shown},
        {"FrmAnexo317A", "Valor histórico al 31 de diciembre de 2006", Shown},
        {"FrmAnexo317A", "CLASE DE ACTIVO  FIJO", Shown},
        {"FrmAnexo317A", "SALDOS INICIALES al  01/01/2006", Over, "txtSaldoIni_1"},
        {"FrmAnexo317A", "ADICIONES", Over, "TxtAdiCompMej_1"},
        {"FrmAnexo317A", "Compras y mejoras", Over, "TxtAdiCompMej_1"},
        {"FrmAnexo317A", "Aportes", Over, "TxtAdiAportes_1"},
        {"FrmAnexo317A", "Reorganización de sociedades", Over, "TxtAdiCosto_1"},
        {"FrmAnexo317A", "Costo", Over, "TxtAdiCosto_1"},
        {"FrmAnexo317A", "Incremento por el mayor valor", Over, "TxtAdiIncMayorVal_1"},
        {"FrmAnexo317A", "Incremento por Revaluación Voluntaria", Over, "TxtAdiIncRevVol_1"},
        {"FrmAnexo317A", "Otras", Over, "TxtAdiOtras_1"},
        {"FrmAnexo317A", "RETIROS", Over, "TxtRetVentas_1"},
        {"FrmAnexo317A", "Ventas", Over, "TxtRetVentas_1"},
        {"FrmAnexo317A", "Otros", Over, "TxtRetOtros_1"},
        {"FrmAnexo317A", "SALDOS FINALES al 31/12/2006", Over, "TxtTotal_1"},
        {"FrmAnexo317A", "Total casilla 317", Beside, "TxtTotalCas"},
        // The depreciation schedule of box 328.
        {"FrmAnexo328B", " ", Title},
        {"FrmAnexo328B",
         "RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION ACUMULADA DE INMUEBLES, MAQUINARIA Y  EQUIPO",
         Shown},
        {"FrmAnexo328B", "Valor histórico al 31 de diciembre de 2006", Shown},
        {"FrmAnexo328B", "CLASE DE ACTIVO    FIJO", Shown},
        {"FrmAnexo328B", "SALDOS INICIALES al 01/01/2006", Over, "txtSaldoIni_1"},
        {"FrmAnexo328B", "%       DEPRE CIACION", Over, "TxtDeprec_1"},
        {"FrmAnexo328B", "CARGO POR DEPRECIACION DEL PERIODO", Over, "TxtCarDPSaldoIni_1"},
        {"FrmAnexo328B", "De Saldos Iniciales", Over, "TxtCarDPSaldoIni_1"},
        {"FrmAnexo328B", "ADICIONES", Over, "TxtCarDPCompMej_1"},
        {"FrmAnexo328B", "Compras, mejoras y aportes", Over, "TxtCarDPCompMej_1"},
        {"FrmAnexo328B", "Reorganización de sociedades", Over, "TxtCarDPCosto_1"},
        {"FrmAnexo328B", "Costo", Over, "TxtCarDPCosto_1"},
        {"FrmAnexo328B", "Incremento por el mayor valor", Over, "TxtCarDPIncMayorVal_1"},
        {"FrmAnexo328B", "Incremento por Revaluación Voluntaria", Over, "TxtCarDPIncRevVol_1"},
        {"FrmAnexo328B", "Otras", Over, "TxtCarDPOtras_1"},
        {"FrmAnexo328B", "TOTAL CARGOS DEL PERIODO", Over, "TxtCarDPTotCarPer_1"},
        {"FrmAnexo328B", "RETIRO POR VENTAS Y OTROS", Over, "TxtRetVentas_1"},
        {"FrmAnexo328B", "SALDOS FINALES al 31/12/2006", Over, "TxtTotal_1"},
        {"FrmAnexo328B", "Total casilla 328", Beside, "TxtTotalCas"},
        // The foreign-investment editor.
        {"frmInverExtranjero", "Inversiones en el Extranjero", Title},
        {"frmInverExtranjero", "Datos de la Inversión", Over, "TxtBeneficiario"},
        {"frmInverExtranjero", "Razón Social, Entidad o Nombre de la Empresa en el Exterior", Over,
         "TxtBeneficiario"},
        {"frmInverExtranjero", "País", Over, "cboPais"},
        {"frmInverExtranjero", "Vinculación con la empresa en el exterior", Over, "cboVinculacion"},
        {"frmInverExtranjero", "Código :", Beside, "cboVinculacion"},
        {"frmInverExtranjero", "Descripción :", Beside, "txtDescVinc"},
        {"frmInverExtranjero", "% de participación :", Beside, "txtPorcentaje"},
        {"frmInverExtranjero", "Tipo de operación realizada", Over, "cboTipoOper"},
        {"frmInverExtranjero", "Código :", Beside, "cboTipoOper"},
        {"frmInverExtranjero", "Descripción :", Beside, "txtDesTipoOper"},
        {"frmInverExtranjero", "Saldo al 31/12/2004 :", Beside, "txtSaldo"},
        // The prior-year loss dialog.
        {"frmPerdidaEjercAnt", "Pérdida tributaria compensable de Ejercicios anteriores", Title},
        {"frmPerdidaEjercAnt", "Año e Importe", Over, "MkeAnho"},
        {"frmPerdidaEjercAnt", "Año :", Beside, "MkeAnho"},
        {"frmPerdidaEjercAnt", "Importe de la pérdida consignada en la DDJJ Anual :", Beside,
         "txtImporte"},
    };
    // The box 103 assistant and the hydrocarbons worksheet share the same 27 addition captions on
    // the same TxtMonto fields, adding 54 rows.
    for (const char* window : {"FrmAnexo103", "DetAdicionesMH"}) {
        besideEach(rows, window, kAdditions, "TxtMonto");
    }
    // In the same way, the box 105 assistant and the mining worksheet share the 8 deduction
    // captions, adding 16 rows in all.
    for (const char* window : {"FrmAnexo105", "DetDeduccionesMH"}) {
        besideEach(rows, window, kDeductions, "TxtMonto");
    }
    // These ranges decide which months each window shows. Box 128 gets all 16 (01 - 2006 to 04 -
    // 2007), box 130 the 12 months of 2006, box 131 the 13 from 04 - 2006 to 04 - 2007, and box
    // 126 the 9 from 04 - 2006 to 12 - 2006. Each first index matches the field that the window's
    // header rows above name, TxtUtilSaldo_1 or TxtUtilSaldo_4.
    months(rows, "FrmAnexo128", 1, 16);
    months(rows, "FrmAnexo130", 1, 12);
    months(rows, "FrmAnexo131", 4, 16);
    months(rows, "FrmAnexo126", 4, 12);
    for (const char* window : {"FrmAnexo317A", "FrmAnexo328B"}) {
        // i runs from 0 to 8 over kAssetClasses, but the fields are numbered from 1, hence i + 1.
        // "Terrenos" goes beside txtSaldoIni_1 and "Trabajos en curso" beside txtSaldoIni_9,
        // matching the initial-balance heading placed over txtSaldoIni_1. Both schedules spell the
        // field with a lowercase prefix, used here as it stands.
        for (int i = 0; i < 9; ++i) {
            rows.push_back({window, kAssetClasses[i], Beside, element("txtSaldoIni", i + 1)});
        }
    }
    // Seven windows get the two buttons Aceptar and Cancelar, 14 rows in all.
    for (const char* window : {"FrmAnexo103", "FrmAnexo105", "DetAdicionesMH", "DetDeduccionesMH",
                               "FrmAnexo108", "FrmAnexo130", "FrmAnexo126"}) {
        buttons(rows, window, {"&Aceptar", "&Cancelar"});
    }
    // The two payment assistants with the widest month ranges also get an Importar button, listed
    // ahead of the other two.
    for (const char* window : {"FrmAnexo128", "FrmAnexo131"}) {
        buttons(rows, window, {"&Importar", "&Aceptar", "&Cancelar"});
    }
    // The two fixed-asset schedules get the same Aceptar and Cancelar pair as the assistants
    // above.
    for (const char* window : {"FrmAnexo317A", "FrmAnexo328B"}) {
        buttons(rows, window, {"&Aceptar", "&Cancelar"});
    }
    // The two editors close with Salir in place of Cancelar.
    for (const char* window : {"frmInverExtranjero", "frmPerdidaEjercAnt"}) {
        buttons(rows, window, {"&Aceptar", "&Salir"});
    }
    // The local vector is returned by value, so it is moved or elided into the caller's static
    // rather than copied element by element.
    return rows;
}

} // namespace

// The list is built on the first call only. The function-local static is initialized once, and the
// language serializes that first initialization across threads. Every later call returns a
// reference to the same vector, which lives until the program ends. Because assistantRows is
// called only here, the names that element stores are also created just once.
const std::vector<CaptionRow>& assistantCaptions() {
    static const std::vector<CaptionRow> rows = assistantRows();
    return rows;
}

} // namespace kvr::test
