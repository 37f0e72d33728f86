// The number boxes of the return form FrmQZN as data. Each table below gives
// one aspect of the boxes, row by row, with its boxes written as a list
// ("105, 108, 128", "123-126"); boxCatalog() lays the tables over one another.
#include "box_catalog.h"

#include "box_list.h"
#include "return_control_names.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace kvr {

namespace {

// --- State at design -------------------------------------------------------

struct DesignClass {
    BoxKind kind;
    const char* boxes; // with the design maximum length in brackets where there is one
};

// Every box of the form by its class at design.
std::vector<DesignClass> designClasses() {
    return {
        {BoxKind::Input,
         "1-4, 113, 124, 129, 134, 141, 144, 145, 163, 164, 180, 181, 208, 211, 212, 226, 289-291, "
         "300, 302, 305-308, 310, 311, 313-316, 325-327, 329, 331-333, 336, 338-341, 344-350, "
         "352-355, 461, 462, 464, 468, 469, 472, 473, 475-478, 480, 486, 490, 854 (30), 856 (30), "
         "858 (30), 876, 877"},
        {BoxKind::Computed,
         "100, 101, 106, 107, 110, 111, 138, 139, 142, 146, 161, 165, 227, 330, 342, 356, 358, "
         "463, 466, 467, 470, 471, 484, 485, 487, 489, 492, 493, 504-506, 565"},
        {BoxKind::ComputedItf, "157-160"},
        {BoxKind::Disabled, "140, 155, 156"},
        {BoxKind::AssistantLocked, "123, 125-128, 130, 131, 136, 150, 301, 303, 304, 335, 337"},
        {BoxKind::AssistantEditable, "103, 105, 108, 317, 328"},
        {BoxKind::Choice, "137 (1)"},
        {BoxKind::IdentificationLater,
         "201 (15), 215, 216 (15), 222 (15), 224 (10), 228 (2), 240-243 (12), 275 (2), 276 (15), "
         "277 (15), 278 (15), 279 (15)"},
        {BoxKind::Hidden, "5, 6, 12, 209, 225, 245, 249, 264"},
    };
}

BoxDef atDesign(int number, BoxKind kind, int maxLength) {
    BoxDef b;
    b.number = number;
    b.kind = kind;
    b.maxLength = maxLength;
    switch (kind) {
    case BoxKind::Input:
        break;
    case BoxKind::Computed:
        b.color = BoxColor::Grey;
        b.locked = true;
        break;
    case BoxKind::ComputedItf:
        b.color = BoxColor::ScrollBar;
        b.locked = true;
        break;
    case BoxKind::Disabled:
        b.color = BoxColor::ScrollBar;
        b.enabled = false;
        break;
    case BoxKind::AssistantLocked:
        b.color = BoxColor::Cyan;
        b.locked = true;
        break;
    case BoxKind::AssistantEditable:
        b.color = BoxColor::Cyan;
        break;
    case BoxKind::Choice:
        b.color = BoxColor::Grey;
        break;
    case BoxKind::IdentificationLater:
        b.color = BoxColor::Grey;
        b.enabled = false;
        break;
    case BoxKind::Hidden:
        b.visible = false;
        break;
    }
    return b;
}

// The boxes that stand on the form for its design only: neither stored nor
// read by any rule.
constexpr std::string_view kNeverStored = "1-4, 854, 856, 858";

// The exceptions to their class: 140 is also hidden, the zone code 209 is
// disabled and the reorganised companies' total 278 is read-only; the refund
// choice 137 is centred and box 113 carries a tool tip. The boxes never
// stored look and act read-only (on the button face): what is typed there
// would never be kept.
void applyDesignExceptions(std::map<int, BoxDef>& boxes) {
    boxes.at(140).visible = false;
    boxes.at(209).enabled = false;
    boxes.at(278).locked = true;
    boxes.at(137).centred = true;
    boxes.at(113).toolTip = QStringLiteral("asistente");
    for (const int n : boxNumbers(kNeverStored)) {
        boxes.at(n).locked = true;
        boxes.at(n).color = BoxColor::Grey;
    }
}

// --- Focus formats ---------------------------------------------------------

FocusFormat unchanged(int maxLength) {
    return {FocusRule::Unchanged, QString(), maxLength};
}
FocusFormat picture(const char* picture, int maxLength) {
    return {FocusRule::Picture, QString::fromLatin1(picture), maxLength};
}
FocusFormat positive(const char* picture, int maxLength) {
    return {FocusRule::Positive, QString::fromLatin1(picture), maxLength};
}
FocusFormat positiveWhenFilled(const char* picture, int maxLength) {
    return {FocusRule::PositiveWhenFilled, QString::fromLatin1(picture), maxLength};
}

struct FocusRow {
    const char* boxes;
    FocusFormat format;
};

// While the box holds the focus: the amount without separators, made positive
// in the boxes that show it in parentheses; the text fields as typed.
FocusFormat editOfEveryOtherBox() {
    return picture("###########0", 12);
}
std::vector<FocusRow> editFormats() {
    return {
        {"101, 107, 111, 127, 130, 138, 279", positive("############", 12)},
        {"105, 108, 128", positiveWhenFilled("################", 17)},
        {"328", positiveWhenFilled("################", 19)},
        {"123-126, 129, 131, 134, 136, 141, 144, 150, 163, 303, 326, 353, 355, 462, 464, 467-469, "
         "471, 472, 478, 480, 485, 486, 489, 490, 493",
         positiveWhenFilled("################", 12)},
        {"103", picture("###########0", 15)},
        {"113", picture("###########0", 17)},
        {"137", unchanged(1)},
        {"201, 211, 212, 216, 222, 225", unchanged(12)},
        {"208", picture("########", 11)},
        {"224", unchanged(10)},
        {"226", unchanged(kMaxLengthOfDocumentType)},
        {"228, 275, 276, 277", picture("#0", 2)},
        {"291", unchanged(6)},
        {"317", unchanged(20)},
    };
}

// After the box loses the focus: the amount with separators, in parentheses
// in the boxes of deductions and losses; the text fields as typed.
FocusFormat displayOfEveryOtherBox() {
    return picture("#####,###,###,##0", 17);
}
std::vector<FocusRow> displayFormats() {
    return {
        {"127, 130, 131, 138, 227, 279", positive("(###,###,###,##0)", 17)},
        {"328", positiveWhenFilled("(###,###,###,##0)", 19)},
        {"101, 105, 107, 108, 111, 123-126, 128, 129, 134, 136, 141, 144, 150, 163, 303, 326, 353, "
         "355, 462, 464, 467-469, 471, 472, 478, 480, 485, 486, 489, 490, 493",
         positiveWhenFilled("(###,###,###,##0)", 17)},
        {"201, 211, 212, 216, 222, 224, 225, 291", unchanged(kMaxLengthKept)},
        {"208", picture("########", 11)},
        {"226", unchanged(kMaxLengthOfDocumentType)},
    };
}

// --- Keys ------------------------------------------------------------------

struct KeyRow {
    const char* boxes;
    KeyRule keys;
};

// The boxes that take more (or other) keys than digits and Backspace.
std::vector<KeyRow> keyFilters() {
    return {
        {"291", KeyRule::Percentage},          {"137", KeyRule::RefundChoice},
        {"211, 212, 225", KeyRule::Code},      {"226", KeyRule::DocumentNumber},
        {"201, 216, 222, 227", KeyRule::Name},
    };
}

// --- Forms opened from a box -----------------------------------------------

AssistantArgument none() {
    return {};
}
AssistantArgument literal(const char* text) {
    return {AssistantArgument::Source::Literal, QString::fromUtf8(text), 0};
}
AssistantArgument textOf(int box) {
    return {AssistantArgument::Source::BoxText, QString(), box};
}
AssistantArgument positiveAmountOf(int box) {
    return {AssistantArgument::Source::BoxAmountPositive, QString(), box};
}

// The counterparty lists of the balance sheet: one dialog, told apart by the
// box number and the title shown above its list.
BoxAssistant counterparties(const char* box, const char* title) {
    return {QStringLiteral("frasiscasillasef"), none(), none(), {literal(box), literal(title)}};
}

// Enter, a digit or Backspace in these boxes opens the form of the key.
std::vector<std::pair<int, BoxAssistant>> assistants() {
    const auto form = [](const char* key, AssistantArgument valor1, AssistantArgument valor2) {
        return BoxAssistant{QString::fromLatin1(key), std::move(valor1), std::move(valor2), {}};
    };
    return {
        {103, form("frmAnexo103", textOf(106), textOf(108))},
        {105, form("frmAnexo105", textOf(106), textOf(108))},
        {108,
         {QStringLiteral("frmAnexo108"),
          none(),
          none(),
          {positiveAmountOf(106), positiveAmountOf(107)}}},
        {123, form("frmAnexo123", textOf(123), none())},
        {125, form("frmAnexo136", textOf(125), literal("125"))},
        {126, form("frmAnexo126", textOf(126), literal("126"))},
        {127, form("frmAnexo127", textOf(127), none())},
        {128, form("frmanexo128", none(), none())},
        {130, form("frmAnexo130", textOf(130), literal("130"))},
        {131, form("frmAnexo131", textOf(131), literal("131"))},
        {136, form("frmAnexo136", textOf(136), literal("136"))},
        {150, form("frmAnexo150", textOf(150), none())},
        {227, form("frmAnexo227", textOf(227), none())},
        {278, form("frmAnexo278", textOf(278), none())},
        {301, counterparties("301", "Ingrese el Detalle de Clientes : ")},
        {303, counterparties("303",
                             "Ingrese el Detalle de Provisión por Cuentas de Cobranza Dudosa : ")},
        {304, counterparties("304", "Ingrese el Detalle de Cuentas por Cobrar Diversas : ")},
        {317, form("frmanexo317A", literal("317"), literal("317"))},
        {328, form("frmanexo328B", literal("328"), literal("328"))},
        {335, counterparties("335", "Ingrese el Detalle de Proveedores : ")},
        {337, counterparties("337", "Ingrese el Detalle de Cuentas por Pagar Diversas : ")},
    };
}

// --- Help line -------------------------------------------------------------

struct FormulaRow {
    int box;
    const char* first;
    const char* second;
    bool keepsSecond = false; // the second line is not written
};

// How each computed box is derived, as the help line shows it in blue. The
// texts are shown exactly as written, blanks included.
std::vector<FormulaRow> formulas() {
    return {
        {100, "c100 = c487", ""},
        {101, "c101 = c489", ""},
        {106, "c106 = c100 - c101 + c103 - c105", "(Si es negativo ‘0’)"},
        {107, "c107 = c100 - c101 + c103 - c105", "(Si es positivo ‘0’)"},
        {110, "c110 = c106 - c108 - c150", "(Si es negativo ‘0’)"},
        {111,
         "c111 = (c106 ó c107) - Total saldo de Pérdidas al 31/12/2006              Si cas108 >= "
         "cas106",
         "c111 =  - (Total saldo de Pérdidas al 31/12/2006 - c108)                        Si "
         "cas108 < "
         "cas106"},
        {138, "c138 = c504 - c127 - c128 - c129       (Si es positivo ‘0’)", "", true},
        {139, "c139 = c504 - c127 - c128 - c129       (Si es negativo ‘0’)", "", true},
        {146, "c146 = c505 - c141 - c144 + c145", ""},
        {157, "c157 = c155 - c156", ""},
        {165, "c165 = c565 - c163 + c164", ""},
        {330, "c330=c300+c301+c302+c304-c303+c305+c306+c307+c308+c310+c311+c313+",
         "c314+c315+c316+c317-c328+c325-c326+c327+c329"},
        {342, "c342 = c331 + c332 + c333 + c335 + c336 + c337 + c338 + c339 + c340 + c341", ""},
        {356, "c356 = c344 + c345 + c346 + c347 + c349 +  c348 + c350 + c352 - c353 + c354 - c355",
         ""},
        {358, "c358 = c342 + c356", ""},
        {463, "c463 = c461 - c462", ""},
        {466, "c466 = c463 - c464", "(Si es negativo ‘0’)"},
        {467, "c467 = c463 - c464", "(Si es positivo ‘0’)"},
        {470, "c470 = c466 - c467 - c468 - c469", "(Si es negativo ‘0’)"},
        {471, "c471 = c466 - c467 - c468 - c469", "(Si es positivo ‘0’)"},
        {484, "c484 = c470-c471-c472+c473+c475+c476+c477-c478-c480", "(Si es negativo ‘0’)"},
        {485, "c485 = c470-c471-c472+c473+c475+c476+c477-c478-c480", "(Si es positivo ‘0’)"},
        {487, "c487 = c484 - c485 - c486", "(Si es negativo ‘0’)"},
        {489, "c489 = c484 - c485 - c486", "(Si es positivo ‘0’)"},
        {492, "c492 = c487 - c489 - c490", "(Si es negativo ‘0’)"},
        {493, "c493 = c487 - c489 - c490", "(Si es positivo ‘0’)"},
        {504, "c504 = c113 - c123 - c136 - c134 - c125", "(Si es negativo ‘0’)"},
        {505, "c505 = c139", "", true},
        {565, "c565 = c161", "", true},
    };
}

// --- Where a box sits ------------------------------------------------------

struct PlacementRow {
    Placement placement;
    const char* boxes;
};

// The innermost tab control, its tab and the frame of the boxes whose place on
// the form is known; the others (the hidden boxes among them) stay unplaced.
std::vector<PlacementRow> placements() {
    return {
        // The main tabs: income tax, credits against it, the debt in its
        // income-tax and ITF columns, the financial-transactions tax.
        {{ctl::SSTab1, 2, ctl::Frame1[2]}, "100, 101, 103, 105-108, 110, 111, 113, 150"},
        {{ctl::SSTab1, 3, ctl::Frame1[3]}, "123-131, 134, 136, 279, 504, 506"},
        {{ctl::SSTab1, 4, ctl::Frame1[4]},
         "137-139, 141, 142, 144-146, 161, 163-165, 180, 181, 505, 565"},
        {{ctl::SSTab1, 6, ctl::Frame30}, "155-160"},
        // The financial statements: assets, liabilities and equity, the income
        // statement, and the result of the year below the trial balance.
        {{ctl::SSTab3, 0, ctl::Frame1[1]}, "300-308, 310, 311, 313-317, 325-330"},
        {{ctl::SSTab3, 1, ctl::Frame1[6]}, "331-333, 335-342, 344-350, 352-356, 358"},
        {{ctl::SSTab3, 2, ctl::Frame1[7]},
         "461-464, 466-473, 475-478, 480, 484-487, 489, 490, 492, 493"},
        {{ctl::SSTab3, 3, ctl::Frame31}, "240-243"},
        // Identification: exonerations and other benefits, mining and
        // hydrocarbons, reorganisation of companies.
        {{ctl::SSTab2, 1, ctl::Frame15}, "201"},
        {{ctl::SSTab2, 1, ctl::Frame12}, "216"},
        {{ctl::SSTab2, 1, ctl::Frame33}, "222"},
        {{ctl::SSTab2, 1, ctl::Frame14}, "224"},
        {{ctl::SSTab2, 1, ctl::fraDonaciones}, "227"},
        {{ctl::SSTab2, 2, ctl::fraMineria}, "228"},
        {{ctl::SSTab2, 2, ctl::fraHidrocarburos}, "275-277"},
        {{ctl::SSTab2, 4, {}}, "278"},
        // Complementary information: the general page (the accountant's numbers
        // with his names, the legal representative's document with his, annual
        // income of joint ventures, disabled staff) and the vehicles page.
        {{ctl::SSTab4, 0, ctl::Frame6}, "208, 211, 212"},
        {{ctl::SSTab4, 0, ctl::Frame7}, "226"},
        {{ctl::SSTab4, 0, ctl::Frame5}, "215"},
        {{ctl::SSTab4, 0, {}}, "289-291"},
        {{ctl::SSTab4, 4, {}}, "876, 877"},
    };
}

// --- Print-out captions ----------------------------------------------------

// What the printed return calls each box, in the order of the print-out.
std::vector<std::pair<int, const char*>> captions() {
    return {
        {300, "Caja y Bancos"},
        {301, "Clientes"},
        {302, "Cuentas por cobrar accionistas y personal"},
        {304, "Cuentas por cobrar diversas"},
        {303, "Provision de Cuentas por Cobranza Dudosa"},
        {305, "Mercaderías"},
        {306, "Productos terminados"},
        {307, "Subproductos, desechos y desperdicios"},
        {308, "Productos en proceso"},
        {310, "Materia prima y Auxiliares"},
        {311, "Envases y embalajes"},
        {313, "Suministros diversos"},
        {314, "Existencias por recibir"},
        {315, "Otras cuentas del activo corriente"},
        {316, "Valores"},
        {317, "Inmuebles, Maquinarias y Equipos"},
        {328, "Depreciación de Inmueble Maquinaria y Equipo"},
        {325, "Intangibles"},
        {326, "Amortización de Intangibles"},
        {327, "Cargas Diferidas"},
        {329, "Otras cuentas del activo no corriente"},
        {330, "TOTAL ACTIVO NETO"},
        {331, "Sobregiros bancarios"},
        {332, "Tributos por pagar"},
        {333, "Remuneraciones y participaciones por pagar"},
        {335, "Proveedores"},
        {336, "Dividendos por pagar"},
        {337, "Cuentas por pagar diversas"},
        {338, "Beneficios sociales de los trabajadores"},
        {339, "Provisiones diversas"},
        {340, "Ganancias diferidas"},
        {341, "Otras cuentas del pasivo"},
        {342, "TOTAL PASIVO"},
        {344, "Capital"},
        {345, "Accionariado laboral"},
        {346, "Capital adicional"},
        {347, "Excedente de revaluación"},
        {348, "Utilidades Reinvertidas - Ley 27394"},
        {349, "Reservas"},
        {350, "Otras cuentas del patrimonio neto"},
        {352, "Resultados acumulados positivo"},
        {353, "Resultados acumulados negativo"},
        {354, "Utilidad de ejercicio"},
        {355, "Pérdida del ejercicio"},
        {356, "TOTAL PATRIMONIO"},
        {358, "TOTAL PASIVO Y PATRIMONIO"},
        {461, "Ventas Netas o ingresos por servicios"},
        {462, "(-) Descuentos, rebajas y bonificaciones concedidas"},
        {463, "Ventas Netas"},
        {464, "(-) Costo de Ventas"},
        {466, "Resultado Bruto                      Utilidad"},
        {467, "                                     Pérdida"},
        {468, "(-) Gastos de venta"},
        {469, "(-) Gastos de administración"},
        {470, "Resultado de operación               Utilidad"},
        {471, "                                     Pérdida"},
        {472, "(-) Gastos financieros"},
        {473, "(+) Ingresos financieros gravados"},
        {475, "(+) Otros ingresos gravados"},
        {476, "(+) Otros ingresos no gravados"},
        {477, "(+) Enajenación de valores y bienes del activo fijo"},
        {478, "(-) Costo enajenación de valores y bienes activo fijo"},
        {480, "(-) Gastos diversos"},
        {484, "Resultado antes de participaciones   Utilidad"},
        {485, "                                     Pérdida"},
        {486, "(-) Distribución legal de la renta"},
        {487, "Resultado antes del impuesto         Utilidad"},
        {489, "                                     Pérdida"},
        {490, "(-) Impuesto a la Renta"},
        {492, "Resultado del ejercicio              Utilidad"},
        {493, "                                     Pérdida"},
        {100, "Utilidad antes de adiciones y deducciones"},
        {101, "Pérdida antes de adiciones y deducciones"},
        {103, "(+) Adiciones para determinar la renta imponible"},
        {105, "(-) Deducciones para determinar la renta imponible"},
        {106, "Renta neta del ejercicio"},
        {107, "Pérdida del ejercicio"},
        {108, "(-) Pérdidas netas compensables de ejercicios anteriores"},
        {150, "Inversión en la Amazonía"},
        {110, "Renta Neta Imponible"},
        {113, "Total Impuesto a la Renta"},
        {111, "Saldo de pérdidas no compensadas"},
        {123, "(-) Crédito por impuesto a la Renta de fuente extranjera"},
        {136, "(-) Crédito por reinversiones"},
        {134, "(-) Crédito por Inversión y/o Reinversión - Ley del Libro"},
        {126, "(-) Pago a cuenta del impuesto a la Renta acreditados contra el ITAN"},
        {125, "(-) Otros créditos sin derecho a devolución"},
        {504, "SUBTOTAL (Cas. 113 - (123+136+134+126+125))"},
        {127, "(-) Saldo a favor no aplicado del ejercicio anterior"},
        {128, "(-) Pagos a cuenta mensuales del ejercicio"},
        {130, "Retenc. 3era Categoría (Art. 73-B de la Ley del Impto a la Rta, 54-A del Reg.)"},
        {124, "Ley 28843 (No incluir monto compensado contra pagos a cta. de Rta.)"},
        {129, "(-) Otros créditos con derecho a devolución"},
        {506, "SUBTOTAL ( Cas 504 - Cas (127 + 128 + 130 + 124 + 129)"},
        {131, "Pagos del ITAN (No incluir monto compensado contra pagos a cta. de Rta.)"},
        {279, "Saldo del ITAN no aplicado como crédito"},
        {142, "Actualización del saldo"},
        {505, "Total Deuda Tributaria"},
        {565, "Total Deuda Tributaria"},
        {141, "(-) Saldo a favor del exportador"},
        {144, "(-) Pagos realizados antes de presentar este formulario"},
        {163, "(-) Pagos realizados antes de presentar este formulario"},
        {145, "(+) Interés moratorio"},
        {164, "(+) Interés moratorio"},
        {146, "SALDO DE LA DEUDA TRIBUTARIA"},
        {165, "SALDO DE LA DEUDA TRIBUTARIA"},
        {180, "IMPORTE A PAGAR"},
        {181, "IMPORTE A PAGAR"},
        {155, "Monto total de pagos realizados en el ejercicio gravable"},
        {156, "Monto de pagos realiz. en el ejerc. gravable - utiliz. efect. o Medios de Pago"},
        {157, "Pago efectuados con otros medios de pago"},
        {158, "15% sobre el total de pagos realizados en el ejercicio gravable"},
        {159, "Base Imponible - Alícuota del Ejercicio - Exceso del 15% Total de Pagos"},
        {160, "ITF - Impuesto a Pagar - Base Imponible x  0.08 % x 2"},
    };
}

// --- Captions on the form ---------------------------------------------------

struct ScreenCaptionRow {
    const char* boxes;
    const char* caption;
};

// What the form writes beside the boxes where its words differ from the
// print-out's, or where the print-out names them apart, by a heading, in a block
// or not at all.
std::vector<ScreenCaptionRow> screenCaptions() {
    return {
        // Kept for the design only: neither stored nor read by any rule.
        {kNeverStored.data(), "Sin uso en esta declaración (no se graba)"},
        // The income tax: the boxes its assistants total.
        {"103", "Adiciones para determinar la renta imponible"},
        {"105", "Deducciones para determinar la renta imponible"},
        {"108", "Pérdida netas compensables de ejercicios anteriores"},
        // The credits against the income tax.
        {"123", "Crédito por impuesto a la renta de fuente extranjera"},
        {"125", "Otros créditos sin derecho a devolución"},
        {"126", "Pagos a cuenta del Impuesto a la Renta acreditados contra el ITAN"},
        {"128", "Pagos a cuenta mensuales del ejercicio."},
        {"130",
         "Retenc.Rta.3era Categoría (Art.73-B del TUO de la Ley del Imp. a la Rta,54-A del Reg.)"},
        {"134", "Crédito por inversión y/o reinversión - ley del libro"},
        {"136", "Crédito por reinversiones"},
        {"504", "SUBTOTAL (Cas. 113 -  (123 + 136 + 134 + 126 +125))"},
        // The debt, in its income-tax and ITF columns: the taxpayer's balance and
        // its use, under their common caption (the use's two choices one above the
        // other, as the print-out lists them), then the rows of both columns.
        {"137", "1.- Devolución\n2.- Aplic. F. P."},
        {"138", "SALDO POR REGULARIZAR"},
        {"139, 161", "A FAVOR DEL FISCO"},
        {"141", "Saldo a favor del exportador"},
        {"144, 163", "Pagos realizados con anterioridad a la presentación de este form."},
        {"145, 164", "Interés moratorio"},
        {"505, 565", "TOTAL DEUDA TRIBUTARIA"},
        // The accountant, the joint-venture income, the legal representative and
        // the disabled staff of the complementary information, in the words of
        // that section of the print-out (the frames of the accountant and of the
        // representative tell their numbers apart, as its headings do).
        {"208", "RUC"},
        {"211", "C. P. C.  Nro."},
        {"212", "C. M. A.  Nro."},
        {"215", "Total ingresos anuales :"},
        {"226", "Número de Documento"},
        {"289", "Número empleado de personal discapacitado"},
        {"290", "Total remuneración a discapacitados"},
        {"291", "Porcentaje de personal con discapacidad contratado"},
        // Donations, mining and hydrocarbons, reorganisation of companies.
        {"227", "Información  -  Donaciones :"},
        {"228", "Cantidad de concesiones y otras actividades :"},
        {"275", "Cantidad de contratos de exploración y/o explotación :"},
        {"276", "Cantidad de actividades relacionadas :"},
        {"277", "Cantidad de otras actividades :"},
        {"278", "Empresas participantes :"},
        // The result of the year under the trial balance, each box under the
        // heading of its column.
        {"240-243", "Resultado del Ejercicio :"},
        // The vehicles page.
        {"876", "Ingresos netos anuales del ejercicio anterior"},
        {"877", "Total de vehículos asignados a actividades de dirección, representación y "
                "administración"},
    };
}

std::vector<BoxDef> buildCatalog() {
    std::map<int, BoxDef> boxes;
    for (const DesignClass& row : designClasses()) {
        for (const ListedBox& entry : boxList(row.boxes)) {
            for (int n = entry.first; n <= entry.last; ++n) {
                boxes.emplace(n, atDesign(n, row.kind, entry.maxLength));
            }
        }
    }
    applyDesignExceptions(boxes);

    for (auto& [n, box] : boxes) {
        box.edit = editOfEveryOtherBox();
        box.display = displayOfEveryOtherBox();
    }
    for (const FocusRow& row : editFormats()) {
        forEachBox(row.boxes, [&](int n) { boxes.at(n).edit = row.format; });
    }
    for (const FocusRow& row : displayFormats()) {
        forEachBox(row.boxes, [&](int n) { boxes.at(n).display = row.format; });
    }

    for (const KeyRow& row : keyFilters()) {
        forEachBox(row.boxes, [&](int n) { boxes.at(n).keys = row.keys; });
    }

    // Enter opens the form in the boxes that have one; in box 113 it neither
    // moves on nor opens anything.
    for (auto& [n, assistant] : assistants()) {
        BoxDef& box = boxes.at(n);
        box.assistant = std::move(assistant);
        box.enterMovesOn = false;
    }
    boxes.at(113).enterMovesOn = false;

    for (const FormulaRow& row : formulas()) {
        boxes.at(row.box).help = {HelpRule::Formula, QString::fromUtf8(row.first),
                                  QString::fromUtf8(row.second), row.keepsSecond};
    }
    boxes.at(113).help.rule = HelpRule::Tax113; // by the regime answers and the rate

    for (const PlacementRow& row : placements()) {
        forEachBox(row.boxes, [&](int n) { boxes.at(n).placement = row.placement; });
    }

    for (const auto& [n, caption] : captions()) {
        boxes.at(n).caption = QString::fromUtf8(caption);
    }
    for (const ScreenCaptionRow& row : screenCaptions()) {
        forEachBox(row.boxes,
                   [&](int n) { boxes.at(n).screenCaption = QString::fromUtf8(row.caption); });
    }

    std::vector<BoxDef> catalog;
    catalog.reserve(boxes.size());
    for (auto& [n, box] : boxes) {
        catalog.push_back(std::move(box));
    }
    return catalog;
}

} // namespace

const std::vector<BoxDef>& boxCatalog() {
    static const std::vector<BoxDef> catalog = buildCatalog();
    return catalog;
}

const BoxDef* findBox(int number) {
    const std::vector<BoxDef>& catalog = boxCatalog();
    const auto it = std::lower_bound(catalog.begin(), catalog.end(), number,
                                     [](const BoxDef& box, int n) { return box.number < n; });
    return it != catalog.end() && it->number == number ? &*it : nullptr;
}

std::map<int, Box> designBoxes() {
    std::map<int, Box> boxes;
    for (const BoxDef& b : boxCatalog()) {
        boxes.emplace(b.number,
                      Box{QString(), b.enabled, b.locked, b.visible, b.color, b.maxLength});
    }
    return boxes;
}

} // namespace kvr
