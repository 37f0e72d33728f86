#include "return_controls.h"

#include "return_control_names.h"

#include <QHash>

#include <utility>

namespace kvr {
namespace {

using Defs = std::vector<ControlDef>;

const QStringList kNoSi{"No", "Si"};
const QStringList kListButtons{"&Nuevo", "&Modificar", "&Eliminar"};
const QStringList kListButtonsWithImport{"&Nuevo", "&Modificar", "&Eliminar", "&Importar"};

// Where a control sits: the innermost tab control, its tab and the frame holding it.
Placement on(const QString& tabs, int tab, const QString& frame = QString()) {
    return Placement{tabs, tab, frame};
}
// In a frame whose own entry says where it sits.
Placement in(const QString& frame) {
    return Placement{QString(), -1, frame};
}
// On the form itself, or where the layout chooses.
const Placement kForm{};

ControlDef make(ControlKind kind, const QString& name, const Placement& where,
                const QString& text = QString()) {
    ControlDef c;
    c.name = name;
    c.kind = kind;
    c.text = text;
    c.placement = where;
    return c;
}

ControlDef tabs(const QString& name, const QStringList& captions, const Placement& where) {
    ControlDef c = make(ControlKind::Tabs, name, where);
    c.captions = captions;
    return c;
}

ControlDef frame(const QString& name, const QString& caption, const Placement& where) {
    return make(ControlKind::Frame, name, where, caption);
}

ControlDef optionPair(const QString& name, const QStringList& captions, const Placement& where) {
    ControlDef c = make(ControlKind::OptionPair, name, where);
    c.captions = captions;
    return c;
}

// A Yes/No question: element 0 "No", element 1 "Si".
ControlDef yesNo(const QString& name, const Placement& where) {
    return optionPair(name, kNoSi, where);
}

// Check boxes start unchecked.
ControlDef check(const QString& name, const QString& caption, const Placement& where) {
    ControlDef c = make(ControlKind::CheckBox, name, where, caption);
    c.value = 0;
    return c;
}

ControlDef combo(const QString& name, const Placement& where) {
    return make(ControlKind::ComboBox, name, where);
}

ControlDef field(const QString& name, int maxLength, const Placement& where) {
    ControlDef c = make(ControlKind::TextField, name, where);
    c.maxLength = maxLength;
    return c;
}

ControlDef masked(const QString& name, const QString& mask, const Placement& where) {
    return make(ControlKind::MaskedEdit, name, where, mask);
}

ControlDef label(const QString& name, const QString& caption, const Placement& where) {
    return make(ControlKind::Label, name, where, caption);
}

// An element of the form's caption array Label1.
ControlDef label1(int index, const QString& caption, const Placement& where) {
    return label(ctl::Label1[index], caption, where);
}

ControlDef button(const QString& name, const QString& caption, const Placement& where) {
    return make(ControlKind::Button, name, where, caption);
}

ControlDef grid(const QString& name, const Placement& where) {
    return make(ControlKind::Grid, name, where);
}

// A button array: one button per caption, named <array>_<index>.
Defs buttons(const ctl::ControlArray& array, const QStringList& captions, const Placement& where,
             bool enabled = true) {
    Defs group;
    for (int i = 0; i < captions.size(); ++i) {
        ControlDef c = button(array[i], captions[i], where);
        c.enabled = enabled;
        group.push_back(std::move(c));
    }
    return group;
}

// Design states.
ControlDef disabled(ControlDef c) {
    c.enabled = false;
    return c;
}
ControlDef hidden(ControlDef c) {
    c.visible = false;
    return c;
}
ControlDef readOnly(ControlDef c) {
    c.locked = true;
    return c;
}
// Read-only with the button-face colour: a value the form only shows.
ControlDef shownOnly(ControlDef c) {
    c.locked = true;
    c.color = BoxColor::Grey;
    return c;
}
// Disabled with the button-face colour.
ControlDef closed(ControlDef c) {
    c.enabled = false;
    c.color = BoxColor::Grey;
    return c;
}
ControlDef selected(ControlDef c, int value) {
    c.value = value;
    return c;
}
Defs& operator+=(Defs& defs, Defs group) {
    defs.insert(defs.end(), std::make_move_iterator(group.begin()),
                std::make_move_iterator(group.end()));
    return defs;
}

Defs build() {
    Defs d;

    // The main tabs and the tab controls nested in them, every tab on at design (the load
    // switches off the tabs that the answers open later).
    d += {
        selected(tabs(ctl::SSTab1,
                      {"&Identificación", "  Estados  &Financieros", " Impuest&o a  la  Renta",
                       "Créd. contra Imp. &Renta", "Determinac. de la De&uda",
                       "Información C&omplement.", "Imp. Transac. Financieras"},
                      kForm),
                 0),
        tabs(ctl::SSTab2,
             {"&Datos generales", "Exonerac.y otros benef", "Minería e Hidrocarb.",
              "Amazonía y Frontera", "Reorg.Socie. - ITAN", "Precios de Transferencia"},
             on(ctl::SSTab1, 0)),
        tabs(ctl::SSTab3,
             {"A&ctivo", "&Pasivo y Patrimonio", "Estado de Gan. y Pérdidas",
              "Balance Comprobación", "Minería", "Hidrocarburos"},
             on(ctl::SSTab1, 1)),
        tabs(ctl::SSTab4,
             {"Información Genera&l", "Retención 4.1% - Distribución de Utilidades",
              "Pérdidas Extraordinarias",
              "Gastos realizados con no domic. deducibles de 3ra Categoría",
              "Identificación Vehículos cat. A2, A3, A4",
              "100 Principales socios, asociados y otros", "Alquileres Pagados",
              "Mermas  /  Desmedros", "Operaciones Financieras",
              "Regalías a Beneficiarios Domiciliados"},
             on(ctl::SSTab1, 5)),
        tabs(ctl::SSTab6, {"Mermas", "Desmedros"}, on(ctl::SSTab4, 7)),
        tabs(ctl::SSTab7,
             {"Operaciones Financieras que le han Administrado",
              "Operaciones Financieras Administradas a Terceros"},
             on(ctl::SSTab4, 8)),
    };

    // The form's commands and its two-line help area.
    d += {
        button(ctl::CmdGrabar, "&Grabar", kForm),   // save, or register a sent return's number
        button(ctl::CmdValidar, "&Validar", kForm), // the full check of the return
        button(ctl::CmdCancelar, "&Salir", kForm),  // leave the form
        readOnly(field(ctl::TxtAyuda, 0, kForm)),   // first line of help
        readOnly(field(ctl::TxtAyuda1, 0, kForm)),  // second line of help
    };

    // Totals the calculations keep out of sight: the loss balances of earlier years and
    // the sums of the mining and hydrocarbons statements.
    d += {
        hidden(field(ctl::TxtTotalSaldo, 0, kForm)),
        // The balance of 2005's losses: what the loss assistant stored, shown
        // only, grey as the boxes the form computes.
        shownOnly(field(ctl::TxtCasilla884, 0, kForm)),
        hidden(readOnly(field(ctl::txtSaldoFavorFisco, 0, kForm))),
        hidden(readOnly(field(ctl::txtSaldoFavorContrib, 0, kForm))),
        hidden(readOnly(field(ctl::txtTotalSaldoItanNoAplicado, 0, kForm))),
        hidden(readOnly(field(ctl::txtTotalHidrocar, 0, kForm))),
    };

    // The order number of a sent return, typed in two parts; the load shows the frame
    // only for a sent return.
    d += {
        frame(ctl::fraNOrden, "Número de orden", kForm),
        field(ctl::TxtNumOrdenE[0], 10, in(ctl::fraNOrden)),
        field(ctl::TxtNumOrdenE[1], 2, in(ctl::fraNOrden)),
    };

    // Identification, general data: the taxpayer (the list for a new return, the number
    // for a stored one; the load shows one of them), the domicile, which only a stored
    // answer changes, and the trial-balance and rentals questions.
    d += {
        frame(ctl::Frame11, "Datos básicos del contribuyente", on(ctl::SSTab2, 0)),
        combo(ctl::CmbRuc, on(ctl::SSTab2, 0, ctl::Frame11)),
        disabled(field(ctl::txtNumRUC, 11, on(ctl::SSTab2, 0, ctl::Frame11))),
        disabled(field(ctl::TxtRazon, 40, on(ctl::SSTab2, 0, ctl::Frame11))),
        field(ctl::TxtTelefono, 8, on(ctl::SSTab2, 0, ctl::Frame11)),

        hidden(disabled(frame(ctl::Frame8, "Condición de domicilio", on(ctl::SSTab2, 0)))),
        selected(disabled(optionPair(ctl::OptDomiciliado, {"No Domiciliado", "Domiciliado"},
                                     on(ctl::SSTab2, 0, ctl::Frame8))),
                 1),

        frame(ctl::Frame4, "Balance de Comprobación", on(ctl::SSTab2, 0)),
        label1(25,
               "¿Ha obtenido ingresos al 31 de diciembre del 2006 iguales o superiores a S/. "
               "1'700,000 (500 UIT) y se encuentra obligado a declarar el Balance de "
               "Comprobación según la Resolución de VELKA que aprueba el presente formulario?",
               on(ctl::SSTab2, 0, ctl::Frame4)),
        yesNo(ctl::OptActEco, on(ctl::SSTab2, 0, ctl::Frame4)),

        frame(ctl::fraAlquileres, "Alquileres", on(ctl::SSTab2, 0)),
        label1(8,
               "¿Ha pagado usted alquiler por algún bien mueble o inmueble durante el ejercicio ?",
               on(ctl::SSTab2, 0, ctl::fraAlquileres)),
        yesNo(ctl::OptAlquileres, on(ctl::SSTab2, 0, ctl::fraAlquileres)),
    };

    // Identification: the rectification with the taxes it covers, and the ITF to
    // regularise. Their frames' page is the layout's choice.
    d += {
        frame(ctl::Frame17, "Rectificatoria", kForm),
        label1(11, "¿La presente declaración rectifica o sustituye a otra?", in(ctl::Frame17)),
        selected(yesNo(ctl::OptRectifica, in(ctl::Frame17)), 0),
        disabled(check(ctl::ChkRenta, "Renta 3ra. categoría", in(ctl::Frame17))),
        disabled(check(ctl::ChkITF, "ITF", in(ctl::Frame17))),

        frame(ctl::Frame27, "ITF por regularizar -  Inc. g) Articulo 9 Ley Nro. 28194", kForm),
        label1(27,
               "¿ Ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero en "
               "efectivo o Medios de Pago ?",
               in(ctl::Frame27)),
        yesNo(ctl::OptITF, in(ctl::Frame27)),
    };

    // Identification, exonerations and other benefits: the regime questions with their
    // legal bases (closed until the answer opens them), the stability agreements with the
    // foreign-currency questions, and the donations.
    d += {
        frame(ctl::Frame33, "Inafectación", on(ctl::SSTab2, 1)),
        label1(32, "¿Está Inafecto al Impuesto a la Renta por alguna norma legal?",
               on(ctl::SSTab2, 1, ctl::Frame33)),
        selected(yesNo(ctl::OptInafectacion, on(ctl::SSTab2, 1, ctl::Frame33)), 0),
        disabled(label1(33, "Base Legal :", on(ctl::SSTab2, 1, ctl::Frame33))),
        closed(combo(ctl::cboBaseLegalInafecta, on(ctl::SSTab2, 1, ctl::Frame33))),
        disabled(label1(34, "Otros - Especifique :", on(ctl::SSTab2, 1, ctl::Frame33))),

        frame(ctl::Frame12, "Exoneración", on(ctl::SSTab2, 1)),
        label1(7, "¿Está exonerado totalmente del Impuesto a la Renta por alguna norma legal?",
               on(ctl::SSTab2, 1, ctl::Frame12)),
        selected(yesNo(ctl::OptTipoCont, on(ctl::SSTab2, 1, ctl::Frame12)), 0),
        disabled(label1(28, "Base Legal :", on(ctl::SSTab2, 1, ctl::Frame12))),
        closed(combo(ctl::cboBaseLegalExonera, on(ctl::SSTab2, 1, ctl::Frame12))),
        disabled(label1(15, "Otros - Especifique :", on(ctl::SSTab2, 1, ctl::Frame12))),

        frame(ctl::Frame15, "Beneficios Tributarios", on(ctl::SSTab2, 1)),
        label1(6, "¿Está acogido a Beneficios Tributarios?", on(ctl::SSTab2, 1, ctl::Frame15)),
        yesNo(ctl::OptBeneficiosTrib, on(ctl::SSTab2, 1, ctl::Frame15)),
        disabled(label1(9, "Rubro del Beneficio :", on(ctl::SSTab2, 1, ctl::Frame15))),
        closed(combo(ctl::cboBeneficiosTrib, on(ctl::SSTab2, 1, ctl::Frame15))),
        disabled(label1(36, "Otros - Especifique :", on(ctl::SSTab2, 1, ctl::Frame15))),

        frame(ctl::Frame14, "Convenio de Estabilidad", on(ctl::SSTab2, 1)),
        frame(ctl::Frame13, "", on(ctl::SSTab2, 1, ctl::Frame14)),
        label1(4, "¿Tiene suscrito uno o más de los siguientes convenios?" + QString(48, u' '),
               on(ctl::SSTab2, 1, ctl::Frame13)),
        label1(47, "- Contratos de licencia de exploración y/o explotación de hidrocarburos",
               on(ctl::SSTab2, 1, ctl::Frame13)),
        label1(50, "- Estabilidad tributaria" + QString(7, u' '), on(ctl::SSTab2, 1, ctl::Frame13)),
        label1(49, "- Garantías y medidas de  promoción a la inversión",
               on(ctl::SSTab2, 1, ctl::Frame13)),
        label1(48, "- Estabilidad jurídica" + QString(4, u' '), on(ctl::SSTab2, 1, ctl::Frame13)),
        selected(yesNo(ctl::OptConvEstab, on(ctl::SSTab2, 1, ctl::Frame13)), 0),
        disabled(label1(46, "Número de orden del formulario con el que comunica el Convenio :",
                        on(ctl::SSTab2, 1, ctl::Frame14))),
        frame(ctl::Frame16, "", on(ctl::SSTab2, 1, ctl::Frame14)),
        disabled(label1(30, "¿ Está autorizado a llevar Contabilidad en Moneda Extranjera ?",
                        on(ctl::SSTab2, 1, ctl::Frame16))),
        disabled(yesNo(ctl::OptContMonExt, on(ctl::SSTab2, 1, ctl::Frame16))),
        frame(ctl::Frame32, "", on(ctl::SSTab2, 1, ctl::Frame14)),
        disabled(label1(
            31, "¿ Está autorizado a presentar sus Declaraciones de Tributos en Moneda Extranjera?",
            on(ctl::SSTab2, 1, ctl::Frame32))),
        disabled(yesNo(ctl::OptDecPagMonExt, on(ctl::SSTab2, 1, ctl::Frame32))),

        frame(ctl::fraDonaciones, "Donaciones", on(ctl::SSTab2, 1)),
        label1(39,
               "¿Está deduciendo gastos por concepto de donaciones según lo dispuesto en el "
               "literal x) del articulo 37° del TUO de la Ley del Impuesto a la Renta?",
               on(ctl::SSTab2, 1, ctl::fraDonaciones)),
        yesNo(ctl::OptDonaciones, on(ctl::SSTab2, 1, ctl::fraDonaciones)),
    };

    // Identification, mining and hydrocarbons: two exclusive questions, closed until the
    // stability-agreement answer opens them.
    d += {
        frame(ctl::fraMineria, "Minería D.S. 014-92-EM ", on(ctl::SSTab2, 2)),
        label1(44,
               "¿Cuenta con Concesiones mineras, de labor general , de transporte minero, de "
               "beneficio u otras actividades mineras? ",
               on(ctl::SSTab2, 2, ctl::fraMineria)),
        disabled(yesNo(ctl::OptMineria, on(ctl::SSTab2, 2, ctl::fraMineria))),
        frame(ctl::fraHidrocarburos, "Hidrocarburos Ley 26221", on(ctl::SSTab2, 2)),
        label1(41,
               "¿Cuenta con Contratos de exploración y/o explotación, o realiza actividades "
               "relacionadas u otras actividades de Hidrocarburos? ",
               on(ctl::SSTab2, 2, ctl::fraHidrocarburos)),
        disabled(yesNo(ctl::OptHidrocarburos, on(ctl::SSTab2, 2, ctl::fraHidrocarburos))),
    };

    // Identification, Amazon region: the two qualifying questions and the regime they
    // open (fiscal domicile with its zone and location code, public registry, fixed assets).
    d += {
        frame(ctl::Frame21, "Contribuyentes ubicados en la Amazonía", on(ctl::SSTab2, 3)),
        label1(17,
               "¿Se dedica a la actividad de comercio y ha reinvertido no menos del 30% de su "
               "renta neta en obras de infraestructura y/o adquisición de bienes de capital "
               "orientadas a incrementar el nivel de producción?",
               on(ctl::SSTab2, 3, ctl::Frame21)),
        yesNo(ctl::OptUbicAmazonia, on(ctl::SSTab2, 3, ctl::Frame21)),

        frame(ctl::Frame19, "Acogimiento a la Ley de la Amazonía", on(ctl::SSTab2, 3)),
        label1(12,
               "¿Realiza principalmente las actividades agropecuaria, acuicultura, pesca, "
               "turismo, o actividades manufactureras vinculadas al procesamiento, "
               "transformación y comercialización de productos primarios provenientes de estas "
               "actividades, o a la transformación o extracción forestal?",
               on(ctl::SSTab2, 3, ctl::Frame19)),
        yesNo(ctl::OptLeyAmazonia, on(ctl::SSTab2, 3, ctl::Frame19)),

        frame(ctl::Frame20, "Régimen de Amazonía", on(ctl::SSTab2, 3)),
        frame(ctl::Frame28, "Domicilio Fiscal", on(ctl::SSTab2, 3, ctl::Frame20)),
        label1(13,
               "¿Su domicilio fiscal se encuentra ubicado en la Amazonía y coincide con el lugar "
               "donde tiene su administración y contabilidad?",
               on(ctl::SSTab2, 3, ctl::Frame28)),
        yesNo(ctl::OptDomFiscal, on(ctl::SSTab2, 3, ctl::Frame28)),
        frame(ctl::Frame29, "", on(ctl::SSTab2, 3, ctl::Frame28)),
        label1(14, "Señale la Zona a la que corresponde la ubicación de su domicilio",
               on(ctl::SSTab2, 3, ctl::Frame29)),
        optionPair(ctl::OptZona, {"Zona 1", "Zona 2"}, on(ctl::SSTab2, 3, ctl::Frame29)),
        disabled(button(ctl::CmdZona1, "Ubigeo", on(ctl::SSTab2, 3, ctl::Frame29))),
        closed(field(ctl::TxtUbigeo, 8, on(ctl::SSTab2, 3, ctl::Frame29))),

        frame(ctl::Frame22, "Registros Públicos", on(ctl::SSTab2, 3, ctl::Frame20)),
        label1(20, "Oficina Registral", on(ctl::SSTab2, 3, ctl::Frame22)),
        field(ctl::TxtOfReg, 15, on(ctl::SSTab2, 3, ctl::Frame22)),
        label1(18, "Tomo o Ficha", on(ctl::SSTab2, 3, ctl::Frame22)),
        field(ctl::TxtFicha, 15, on(ctl::SSTab2, 3, ctl::Frame22)),
        label1(19, "Folio", on(ctl::SSTab2, 3, ctl::Frame22)),
        field(ctl::TxtFolio, 15, on(ctl::SSTab2, 3, ctl::Frame22)),
        label1(22, "Asiento", on(ctl::SSTab2, 3, ctl::Frame22)),
        field(ctl::TxtAsiento, 15, on(ctl::SSTab2, 3, ctl::Frame22)),

        frame(ctl::Frame23, "Activos Fijos", on(ctl::SSTab2, 3, ctl::Frame20)),
        label1(24, "Monto de activos fijos al 31/12/2006 ubicados en la Amazonía :",
               on(ctl::SSTab2, 3, ctl::Frame23)),
        field(ctl::TxtActFijAmazonia, 12, on(ctl::SSTab2, 3, ctl::Frame23)),
        label1(23,
               "Recuerde que en la amazonía debe encontrarse como minimo el 70% de sus activos "
               "fijos. Dentro de este porcentaje, debe encontrarse la totalidad de los medios de "
               "producción",
               on(ctl::SSTab2, 3, ctl::Frame23)),
    };

    // Identification, reorganisation of companies and the temporary asset tax (ITAN).
    d += {
        frame(ctl::Frame40, "Reorganización de Sociedades", on(ctl::SSTab2, 4)),
        yesNo(ctl::OptReorganizacion, on(ctl::SSTab2, 4, ctl::Frame40)),
        combo(ctl::cboTipoReorganizacion, on(ctl::SSTab2, 4)),
        masked(ctl::mkeFechaReorganiza, "__/__/____", on(ctl::SSTab2, 4)),

        frame(ctl::Frame41, "Impuesto Temporal a los Activos Netos - ITAN", on(ctl::SSTab2, 4)),
        label1(69,
               "¿ Ha presentado el Formulario Virtual - KVR DLP del Impuesto Temporal a los "
               "Activos Netos - ITAN ?",
               on(ctl::SSTab2, 4, ctl::Frame41)),
        yesNo(ctl::OptItan, on(ctl::SSTab2, 4, ctl::Frame41)),
        label1(68,
               "¿Presentó Anexo aprobado por el Reg. del Impuesto Temporal a los Activos Netos - "
               "ITAN ( D.S.N° 025-2005 EF)?",
               on(ctl::SSTab2, 4, ctl::Frame41)),
        disabled(yesNo(ctl::OptItanAnexo, on(ctl::SSTab2, 4, ctl::Frame41))),
        label1(67,
               " Los pagos por concepto de Impuesto Temporal a los Activos Netos - ITAN son "
               "utilizados como :",
               on(ctl::SSTab2, 4, ctl::Frame41)),
        disabled(check(ctl::chkItanPagos[0], "Gasto", on(ctl::SSTab2, 4, ctl::Frame41))),
        disabled(check(ctl::chkItanPagos[1], "Crédito", on(ctl::SSTab2, 4, ctl::Frame41))),
    };

    // Identification, transfer prices: two questions that open the two obligation
    // questions (three options each: "Si" and two ways of "No"), each in its frame with its
    // caption label, closed at first.
    const QStringList obligation{
        "Si", "NO; No se encuentra dentro del ámbito de aplicación de los precios de transferencia",
        "NO, Fue exceptuado por la Resolución de VELKA N° XXXXX"};
    d += {
        yesNo(ctl::OptPTransfRealizo, on(ctl::SSTab2, 5)),
        yesNo(ctl::OptPTransaccPaisesNBI, on(ctl::SSTab2, 5)),
        disabled(frame(ctl::fraPTDesJurInf, "Declaración Jurada Informativa", on(ctl::SSTab2, 5))),
        label1(35,
               "¿Está obligado a presentar declaración jurada informativa por las transaccio-nes "
               "del ejercicio 2006 que hayan realizado con partes vinculadas o con sujetos "
               "residentes en territorios o países de baja o nula imposición?",
               on(ctl::SSTab2, 5, ctl::fraPTDesJurInf)),
        disabled(
            optionPair(ctl::optPTDesJurInf, obligation, on(ctl::SSTab2, 5, ctl::fraPTDesJurInf))),
        disabled(frame(ctl::fraPTEstudioTec, "Estudio Técnico", on(ctl::SSTab2, 5))),
        label1(71,
               "¿Está obligado a contar con estudio técnico de precios de transferencia por las "
               "transacciones del ejercicio 2006?",
               on(ctl::SSTab2, 5, ctl::fraPTEstudioTec)),
        disabled(
            optionPair(ctl::optPTEstudioTec, obligation, on(ctl::SSTab2, 5, ctl::fraPTEstudioTec))),
    };

    // Financial statements: the pages of assets, liabilities and equity and of the income
    // statement, the trial balance, and the mining and hydrocarbons statements.
    d += {
        frame(ctl::Frame1[1], "", on(ctl::SSTab3, 0)),
        frame(ctl::Frame1[6], "", on(ctl::SSTab3, 1)),
        frame(ctl::Frame1[7], "", on(ctl::SSTab3, 2)),

        frame(ctl::Frame31, "", on(ctl::SSTab3, 3)),
        grid(ctl::grdBalanceAPP, on(ctl::SSTab3, 3, ctl::Frame31)),
        button(ctl::cmdDetalleBalance, "&Detalle", on(ctl::SSTab3, 3, ctl::Frame31)),
        button(ctl::CmdEliminar, "&Eliminar", on(ctl::SSTab3, 3, ctl::Frame31)),
        button(ctl::CmdImportar, "&Importar", on(ctl::SSTab3, 3, ctl::Frame31)),
        button(ctl::cmdArchivo, "Generar &Archivo", on(ctl::SSTab3, 3, ctl::Frame31)),

        grid(ctl::grdMineria, on(ctl::SSTab3, 4)),
    };
    d += buttons(ctl::cmdMineria, kListButtons, on(ctl::SSTab3, 4));
    d += {grid(ctl::grdHidrocarburos, on(ctl::SSTab3, 5))};
    d += buttons(ctl::cmdHidrocarburos, kListButtons, on(ctl::SSTab3, 5));

    // Income tax (with the loss carry-forward system, shown by the recalculation), credits,
    // the debt with the payment method, and the ITF.
    d += {
        frame(ctl::Frame1[2], "", on(ctl::SSTab1, 2)),
        hidden(frame(ctl::FrameArrastre2005,
                     "Seleccionar sistema de arrastre de pérdidas del ejercicio 2006",
                     on(ctl::SSTab1, 2, ctl::Frame1[2]))),
        selected(optionPair(ctl::OptArrastre2005, {"A", "B"},
                            on(ctl::SSTab1, 2, ctl::FrameArrastre2005)),
                 0),
        frame(ctl::Frame1[3], "", on(ctl::SSTab1, 3)),
        frame(ctl::Frame1[4], "", on(ctl::SSTab1, 4)),
        make(ControlKind::Payment, ctl::FormaDePagoKVR1, on(ctl::SSTab1, 4, ctl::Frame1[4])),
        frame(ctl::Frame30, "", on(ctl::SSTab1, 6)),
    };

    // Complementary information, general page: the accountant, the legal representative
    // (the hidden label keeps the last document type chosen) and the joint-venture income.
    d += {
        frame(ctl::Frame6, "Datos del contador", on(ctl::SSTab4, 0)),
        field(ctl::TxtNombreA, 15, on(ctl::SSTab4, 0, ctl::Frame6)),
        field(ctl::TxtNombreN, 15, on(ctl::SSTab4, 0, ctl::Frame6)),
        combo(ctl::CmbZona, on(ctl::SSTab4, 0, ctl::Frame6)),
        frame(ctl::Frame7, "Datos del representante legal", on(ctl::SSTab4, 0)),
        field(ctl::txtApellidoRL, 15, on(ctl::SSTab4, 0, ctl::Frame7)),
        field(ctl::txtNombreRL, 15, on(ctl::SSTab4, 0, ctl::Frame7)),
        combo(ctl::cboTipDocRepLegal, on(ctl::SSTab4, 0, ctl::Frame7)),
        hidden(label(ctl::lblocul, "lblocul", on(ctl::SSTab4, 0, ctl::Frame7))),
        selected(yesNo(ctl::OptIngAnual, on(ctl::SSTab4, 0, ctl::Frame5)), 0),
    };

    // Complementary information, detail lists: a grid and its New / Modify / Delete (and
    // Import) buttons per list. The buttons of a list behind a Yes/No question stay
    // disabled until its Yes.
    // Profit-distribution retentions (imported too).
    d += {grid(ctl::grdDistribucion, on(ctl::SSTab4, 1))};
    d += buttons(ctl::cmdDistribucion, kListButtonsWithImport, on(ctl::SSTab4, 1));

    // Extraordinary losses.
    d += {yesNo(ctl::OptPerdidaExtraord, on(ctl::SSTab4, 2)),
          grid(ctl::grdPerdidasExtraord, on(ctl::SSTab4, 2))};
    d += buttons(ctl::cmdPerdidasExtraord, kListButtons, on(ctl::SSTab4, 2), false);

    // The non-domiciled beneficiaries with the totals of their two amount columns.
    d += {
        grid(ctl::grdGastos, on(ctl::SSTab4, 3)),
        readOnly(field(ctl::txtTotalNoSujeto, 0, on(ctl::SSTab4, 3))),
        readOnly(field(ctl::txtTotalSujeto, 0, on(ctl::SSTab4, 3))),
    };
    d += buttons(ctl::cmdNoDomic, kListButtons, on(ctl::SSTab4, 3));

    // Vehicles.
    d += {grid(ctl::grdVehiculos, on(ctl::SSTab4, 4))};
    d += buttons(ctl::cmdVehiculos, kListButtons, on(ctl::SSTab4, 4));

    // Principal partners (imported too).
    d += {grid(ctl::grdPricipalesSocios, on(ctl::SSTab4, 5))};
    d += buttons(ctl::cmdSocios, kListButtonsWithImport, on(ctl::SSTab4, 5));

    // Rentals paid.
    d += {grid(ctl::grdAlquileres, on(ctl::SSTab4, 6))};
    d += buttons(ctl::cmdAlquileres, kListButtons, on(ctl::SSTab4, 6));

    // Shrinkage and stock write-offs.
    d += {yesNo(ctl::OptMermas, on(ctl::SSTab6, 0)), grid(ctl::grdMermas, on(ctl::SSTab6, 0))};
    d += buttons(ctl::cmdMermas, kListButtons, on(ctl::SSTab6, 0), false);
    d +=
        {yesNo(ctl::OptDesmedros, on(ctl::SSTab6, 1)), grid(ctl::grdDesmedros, on(ctl::SSTab6, 1))};
    d += buttons(ctl::cmdDesmedros, kListButtons, on(ctl::SSTab6, 1), false);

    // Financial operations others administered for the company, and those it administered
    // for third parties.
    d += {yesNo(ctl::OptOperFinAdmin, on(ctl::SSTab7, 0)),
          grid(ctl::grdOperAdministradas, on(ctl::SSTab7, 0))};
    d += buttons(ctl::cmdOperAdminis, kListButtons, on(ctl::SSTab7, 0), false);
    d += {yesNo(ctl::OptOperAdminFin, on(ctl::SSTab7, 1)),
          grid(ctl::grdAdmistOperaciones, on(ctl::SSTab7, 1))};
    d += buttons(ctl::cmdAdministradorOper, kListButtons, on(ctl::SSTab7, 1), false);

    // Royalties to domiciled beneficiaries.
    d += {yesNo(ctl::OptRegalias, on(ctl::SSTab4, 9)), grid(ctl::grdRegalias, on(ctl::SSTab4, 9))};
    d += buttons(ctl::cmdRegalias, kListButtons, on(ctl::SSTab4, 9), false);

    // Frames that the regime answers and the read-only view of a sent return switch on and
    // off; the layout places them (Frame5 goes with the joint-venture income question,
    // Frame45 with the disabled-staff boxes).
    d += {
        frame(ctl::Frame5, "Monto de ingresos anuales no considerados", kForm),
        frame(ctl::Frame45, "", kForm),
        frame(ctl::Frame38, "", kForm),
        frame(ctl::Frame39, "", kForm),
    };

    return d;
}

} // namespace

const std::vector<ControlDef>& returnControls() {
    static const std::vector<ControlDef> controls = build();
    return controls;
}

const ControlDef* findReturnControl(const QString& name) {
    static const QHash<QString, const ControlDef*> byName = [] {
        QHash<QString, const ControlDef*> index;
        for (const ControlDef& c : returnControls()) {
            index.insert(c.name, &c);
        }
        return index;
    }();
    return byName.value(name, nullptr);
}

} // namespace kvr
