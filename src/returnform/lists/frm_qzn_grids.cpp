/*
 * Declares the columns of each bound grid of the form: for each column the field, the caption, the
 * display picture, its visibility, and any values shown in place of the stored ones. Each grid has
 * a builder function that assembles GridColumn vectors from the small helpers, joined by a local
 * operator+. grids() maps each grid's control name to its columns, and is built only once.
 * frmQznGridColumns hands out a copy for a name, frmQznBoundGrids lists the names, and
 * frmQznGridDesign adds a title and a footer for the trial balance, plus header panes for the
 * mining and hydrocarbons grids that it places by finding field names in those same columns.
 */
#include "frm_qzn_grids.h"

#include "list_fillers.h"
#include "return_control_names.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace kvr {

namespace {

// Amounts in the detail lists: whole units with thousands, zero shown empty.
const QString kAmount = QStringLiteral("###,###,###,###");
// Amounts of the statements: A shows zero empty, B shows "0"; both show
// negatives in parentheses.
const QString kAmountA = QStringLiteral("###,###,###,###;(###,###,###,###)");
// In these pictures the part after ';' is used for negatives. A final 0 always shows a digit,
// where # shows one only when it is needed; that is why this picture shows zero as "0" while
// kAmountA shows it empty.
const QString kAmountB = QStringLiteral("###,###,###,##0;(###,###,###,##0)");
const QString kDate = QStringLiteral("dd/mm/yyyy");
// The trial balance's amounts: whole units with thousands, zero shown "0".
const QString kBalanceAmount = QStringLiteral("###,###,###,##0");

// The base of every column: the other helpers start from it and change one member. With no picture
// given, the picture stays empty.
GridColumn shown(const char* field, const QString& caption, const QString& picture = QString()) {
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.caption = caption;
    c.picture = picture;
    return c;
}

// A number shown as it is stored (a rate, a percentage), at the right of its cell.
GridColumn number(const char* field, const QString& caption) {
    // The flag is set on a column that has no picture, so the value keeps the form it is stored
    // in.
    GridColumn c = shown(field, caption);
    c.number = true;
    return c;
}

// A question answered "1" (Sí) or "0" (No), shown "SI" or "NO".
GridColumn answer(const char* field, const QString& caption) {
    GridColumn c = shown(field, caption);
    // Only the stored texts "1" and "0" are mapped here; they are the values this question can
    // take.
    c.values.add(QStringLiteral("1"), QStringLiteral("SI"));
    c.values.add(QStringLiteral("0"), QStringLiteral("NO"));
    return c;
}

GridColumn hidden(const char* field, const QString& caption = QString()) {
    // A hidden column still names its field, so the value is read with the row even though it is
    // not shown.
    GridColumn c = shown(field, caption);
    c.visible = false;
    return c;
}

// The four columns of the return's key, hidden; some grids head them with
// their field names.
std::vector<GridColumn> hiddenKey(bool namedCaptions = false) {
    // The same four key fields, always in this order. The caption is the field's own name only
    // when namedCaptions is set; distribution is the only grid that asks for it.
    std::vector<GridColumn> out;
    for (const char* field : {"tip_doc_d", "doc_id_d", "periodo", "formulario"}) {
        out.push_back(hidden(field, namedCaptions ? QString::fromLatin1(field) : QString()));
    }
    return out;
}

std::vector<GridColumn> operator+(std::vector<GridColumn> head,
                                  const std::vector<GridColumn>& tail) {
    // head is taken by value, so the join appends to its own copy. This lets a builder write
    // hiddenKey() + {...} without changing either operand.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<GridColumn> rentals() {
    // Only three key fields are hidden here, without formulario, so the grid does not use
    // hiddenKey.
    return {hidden("tip_doc_d"),
            hidden("doc_id_d"),
            hidden("periodo"),
            shown("des_nom_razon", "Apellidos y nombres, denominación o razón social del que le "
                                   "alquila  o sub-alquila los bienes"),
            shown("tipo_doc", "Tipo de Documento"),
            shown("nro_doc", "Número de Documento"),
            shown("mto_alquiler", "Monto  anual del alquiler (S/.)", kAmount)};
}

std::vector<GridColumn> partners() {
    // The partners grid declares no key columns at all, hidden or shown.
    return {shown("tipo_socio", "Tipo de socio, asociado, participacionista, otros"),
            shown("des_nom_razon", "Apellidos y Nombres, Denominación o Razón Social  "),
            shown("tipo_doc_socio", "Tipo de Documento"),
            shown("nro_doc_socio", "Número de Documento"),
            shown("fec_nac_socio", "Fecha de Nacimiento", kDate),
            shown("cod_pais", "País de Residencia"),
            number("porcentaje", "% de Participación sobre el capital"),
            shown("fec_cosnt_socio", "Fecha en que se constituye como socio", kDate)};
}

std::vector<GridColumn> shrinkage() {
    return hiddenKey() + std::vector<GridColumn>{
                             shown("ind_inf_tecnico", "Informe Técnico Elaborado por "),
                             shown("num_inf_tecnico", "Número de Informe Técnico"),
                             shown("fec_inf_tecnico", "Fecha de Informe Técnico", kDate),
                             shown("tip_documento", "Tipo de Documento"),
                             shown("num_documento", "Número de Documento"),
                             shown("des_nom_razon", "Apellidos y Nombres o Razón Social"),
                             shown("num_colegiatura", "N° Coleg. Profesional"),
                             shown("mto_merma", "Importe de la Merma en S/. ", kAmount),
                         };
}

std::vector<GridColumn> writeOffs() {
    return hiddenKey() + std::vector<GridColumn>{
                             hidden("num_corr_desm"),
                             shown("ind_destruccion", "Destrucción efectuada ante"),
                             shown("tip_documento", "Tipo Documento"),
                             shown("num_documento", "Número Documento"),
                             shown("des_ape_nom", "Apellidos y nombres"),
                             shown("id_juzg_paz", "Identificación Juzgado de Paz"),
                             shown("fec_com_velka", "Fecha de comunicación previa a VELKA ", kDate),
                             shown("fec_destruccion", "Fecha de destrucción", kDate),
                             shown("mto_desmedro", "Importe del Desmedro en S/. ", kAmount),
                         };
}

std::vector<GridColumn> royalties() {
    return hiddenKey() + std::vector<GridColumn>{
                             shown("fec_contrato", "Fecha de Contrato", kDate),
                             shown("tip_documento", "Tipo Doc."),
                             shown("num_documento", "Número Documento"),
                             shown("des_ape_nom", "Nombre del Beneficiario Domiciliado"),
                             shown("mto_regalia", "Monto Devengado (S/.)", kAmount),
                         };
}

std::vector<GridColumn> extraordinaryLosses() {
    return hiddenKey() +
           std::vector<GridColumn>{
               hidden("num_corr_perd"),
               shown("fec_perd_extra", "Fecha de la Pérdida Extraordinaria", kDate),
               answer("ind_perd_cub", "¿La Pérdida está cubierta por indemnizaciones o seguros?"),
               answer("ind_hech_inut",
                      "¿Es inútil ejercitar acción judicial por el hecho delictuoso?"),
               answer("ind_hech_delic", "¿El hecho delictuoso ha sido probado judicialmente?"),
               shown("fec_res_judic", "Fecha de Resolución Judicial", kDate),
               shown("ind_ident_juz", "Identificación del Juzgado"),
               shown("mto_caso_fort", "Monto Pérdida por Caso Fortuito o Fuerza Mayor", kAmount),
               shown("mto_del_comet", "Monto por Delitos Cometidos por Dependientes o Terceros",
                     kAmount),
           };
}

// The financial operations: the counterparty is the administrator (1) or the
// administered party (2). Column 10 shows the indefinite term as "SI"/"NO",
// column 11 the term in years (blank for an indefinite one).
std::vector<GridColumn> operations(const QString& documentType, const QString& documentNumber,
                                   const QString& name, const QString& indefinite) {
    // plazo_durac is declared twice: first as it is stored, under the caption for an indefinite
    // term, and then as years with blank set to kIndefiniteTerm. Both columns read the same field.
    GridColumn years = shown("plazo_durac", "Plazo de Duración (Años)");
    years.blank = kIndefiniteTerm;
    return hiddenKey() + std::vector<GridColumn>{
                             hidden("ind_tipo_oper"),
                             hidden("correl_cont"),
                             shown("tip_documento", documentType),
                             shown("num_documento", documentNumber),
                             shown("des_nom_razon", name),
                             shown("fec_contrato", "Fecha de Contrato", kDate),
                             shown("plazo_durac", indefinite),
                             years,
                         };
}

// The columns both statements share, from the annex number to the sales
// results: the concession or lot and its caption, the activity's caption.
std::vector<GridColumn> statementHead(const char* unit, const QString& unitCaption,
                                      const QString& activityCaption) {
    // Every statement begins with these 18 columns. nro_anexo is hidden, so the concession or lot
    // stands at index 1 and mto_tot_activo at index 6; the pane positions in frmQznGridDesign
    // depend on these places.
    return {hidden("nro_anexo", QStringLiteral("nro_anexo")),
            shown(unit, unitCaption),
            shown("des_activ_rel", activityCaption),
            shown("fec_firma_conv", "Fecha Firma Convenio", kDate),
            shown("fec_vigen_conv", "Fecha Vigencia Convenio", kDate),
            shown("num_plazo_dura", "Plazo de Duración"),
            shown("mto_tot_activo", "Total Activo", kAmountA),
            shown("mto_tot_pasivo", "Total Pasivo", kAmountA),
            shown("mto_tot_patrim", "Total Patrimonio", kAmountA),
            shown("mto_vtas_netas", "Ventas Netas", kAmountA),
            shown("mto_cost_vntas", "Costo de Ventas", kAmountA),
            shown("mto_otros_ingr", "Otros Ingresos", kAmountA),
            shown("mto_rei_positi", "REI Positivo", kAmountA),
            shown("mto_rei_negati", "REI Negativo", kAmountA),
            shown("mto_otros_gast", "Otros Gastos", kAmountA),
            shown("mto_dis_le_rta", "Distribución Legal de la Renta", kAmountA),
            shown("mto_res_utilid", "Resultado antes de Impto (Utilidad)", kAmountB),
            shown("mto_res_perdid", "Resultado antes de Impto (Pérdida)", kAmountB)};
}

std::vector<GridColumn> mining() {
    // 18 shared columns plus 17 of its own make 35. mto_crd_sd_dev is the ninth of its own, so it
    // lands at index 18 + 8 = 26, which is where the Deuda Tributaria pane begins.
    return statementHead("nro_concesion", "Nro. Código de Concesión o U.E.A.",
                         "Nombre de la Concesión o U.E.A.") +
           std::vector<GridColumn>{
               shown("mto_adiciones", "Adiciones", kAmountA),
               shown("mto_deduccione", "Deducciones", kAmountA),
               shown("mto_tot_renta", "Total Renta Imponible ó Pérdida", kAmountB),
               shown("mto_per_ejer_a", "Pérdida de Ejercicios Anteriores", kAmountA),
               shown("mto_inv_amazon", "Inversiones en la Amazonía", kAmountA),
               number("tasa_imp_renta", "Tasa del Impto a la Renta Aplicada (%)"),
               shown("mto_imp_min_renta", "Impuesto Mínimo a la Renta", kAmountB),
               shown("mto_imp_renta", "Impuesto a la Renta", kAmountB),
               shown("mto_crd_sd_dev", "Otros Créditos s/der.Devolución", kAmountA),
               shown("mto_sld_ej_ant", "Saldo a favor del ejercicio anterior", kAmountA),
               shown("mto_pag_cuenta", "Pagos a Cuenta", kAmountA),
               shown("mto_crd_cd_dev", "Otros Créditos c/der.Devolución", kAmountA),
               shown("mto_sub_total", "Sub-Total", kAmountA),
               shown("mto_pagos_itan", "Pagos ITAN contra Imp. de Regularización", kAmountA),
               shown("mto_sld_itan_na", "Saldo de ITAN no aplicado", kAmountA),
               shown("mto_sld_fa_fis", "Saldo a Favor del Fisco", kAmountB),
               shown("mto_sld_fa_con", "Saldo a favor del Contribuyente", kAmountB),
           };
}

std::vector<GridColumn> hydrocarbons() {
    // 18 shared columns plus 10 of its own. mto_imp_renta is the tenth of its own, at index 18 + 9
    // = 27, where the last pane begins.
    return statementHead("nro_lote", "N°de Lote en Exploración y Explotación",
                         "Descripción de la Actividad Relacionada") +
           std::vector<GridColumn>{
               shown("mto_per_ot_cnt", "Pérdida de otros contratos o actividades", kAmountA),
               shown("mto_adiciones", "Adiciones", kAmountA),
               shown("mto_deduccione", "Deducciones", kAmountA),
               shown("mto_tot_renta", "Total Renta Imponible", kAmountA),
               shown("mto_tot_perdida", "Total Pérdida", kAmountA),
               shown("mto_per_ejer_a", "Pérdida de Ejercicios Anteriores", kAmountA),
               shown("mto_inv_amazon", "Inversiones en la Amazonía", kAmountA),
               number("tasa_imp_renta", "Tasa del Impto a la Renta Aplicada (%)"),
               shown("mto_imp_min_renta", "Impuesto Mínimo a la Renta", kAmountB),
               shown("mto_imp_renta", "Impuesto a la Renta", kAmountB),
           };
}

std::vector<GridColumn> distribution() {
    // The only picture here with two decimals; the other amount pictures show whole units.
    const QString money = QStringLiteral("###,###,###,##0.00");
    return hiddenKey(true) +
           std::vector<GridColumn>{
               shown("tipo_doc", "Tipo de Documento"),
               shown("nro_doc", "Número de Documento"),
               hidden("num_correlativo", QStringLiteral("Correlativo")),
               shown("des_nom_razon", "Nombres o Razón Social"),
               shown("fec_dist_div", "Fecha de Acuerdo", kDate),
               shown("mto_imp_base", "Importe (Base Imponible)", money),
               shown("mto_retenc", "Retención del 4.1%", money),
               shown("fec_pago", "Fecha de Pago de la Utilidad Distribuida", kDate),
           };
}

std::vector<GridColumn> vehicles() {
    // cod_categ is also declared twice: the first column shows the stored code, and this one shows
    // the capacity range mapped for codes A2 to A4.
    GridColumn capacity = shown("cod_categ", "Centímetros Cúbicos (cc)");
    capacity.values.add(QStringLiteral("A2"), QStringLiteral("De 1,051 a 1,500 cc."));
    capacity.values.add(QStringLiteral("A3"), QStringLiteral("De 1,501 a 2,000 cc."));
    capacity.values.add(QStringLiteral("A4"), QStringLiteral("Mas de 2,000 cc."));
    return {shown("cod_categ", "Categoría de Vehículo"),
            capacity,
            shown("des_placa", "Placa de Rodaje"),
            shown("des_marca", "Marca"),
            shown("anho_adquisic", "Año de Adquisición"),
            shown("por_deprec", "Porcentaje de Depreciación Acumulado", QStringLiteral("###.00"))};
}

// The trial balance: the account, then the fourteen amounts with thousands
// separators; a heading of several parts shows one part per line.
std::vector<GridColumn> trialBalance() {
    // 2 columns for the account and 14 amount columns, 16 in all. The amount fields are the same
    // ones balance_listing reads, in the same order.
    std::vector<GridColumn> out{shown("codigo", "Codigo"), shown("descrip", "Cuentas")};
    const std::pair<const char*, const char*> amounts[] = {
        {"saldos_ini_d", "Saldos Iniciales\nDebe"},
        {"saldos_ini_h", "Saldos Iniciales\nHaber"},
        {"mov_ejerci_d", "Movimimiento del\nEjercicio\nDebe"},
        {"mov_ejerci_h", "Movimimiento del\nEjercicio\nHaber"},
        {"suma_mayor_d", "Sumas del Mayor\nDebe"},
        {"suma_mayor_h", "Sumas del Mayor\nHaber"},
        {"saldo_deudor", "Saldos al\n31/12/2006\nDeudor"},
        {"saldo_acreed", "Saldos al\n31/12/2006\nAcreedor"},
        {"tran_cance_d", "Transferencias y\nCancelaciones\nDebe"},
        {"tran_cance_h", "Transferencias y\nCancelaciones\nHaber"},
        {"cuenta_bal_a", "Cuentas de Balance\nActivo"},
        {"cuenta_bal_p", "Cuentas de Balance\nPasivo"},
        {"result_nat_p", "Resultado por\nNaturaleza\nPérdidas"},
        {"result_nat_g", "Resultado por\nNaturaleza\nGanancias"},
    };
    for (const auto& [field, caption] : amounts) {
        // The captions are UTF-8 literals, so accented text such as "Pérdidas" converts correctly.
        // The '\n' marks where a heading breaks onto a new line.
        out.push_back(shown(field, QString::fromUtf8(caption), kBalanceAmount));
    }
    return out;
}

const std::map<QString, std::vector<GridColumn>>& grids() {
    // The map is a function-local static built on the first call. std::map keeps its keys sorted
    // by QString comparison, so iterating it follows the order of the names, not the order written
    // here.
    static const std::map<QString, std::vector<GridColumn>> all{
        {ctl::grdAlquileres, rentals()},
        {ctl::grdPricipalesSocios, partners()},
        {ctl::grdMermas, shrinkage()},
        {ctl::grdDesmedros, writeOffs()},
        {ctl::grdRegalias, royalties()},
        {ctl::grdPerdidasExtraord, extraordinaryLosses()},
        {ctl::grdOperAdministradas,
         operations(QStringLiteral("Tipo de Documento del Administrador"),
                    QStringLiteral("Número de Documento del Administrador"),
                    QStringLiteral("Apellidos y Nombres o Razón Social del Administrador"),
                    QStringLiteral("Plazo de Duración Indefinido"))},
        {ctl::grdAdmistOperaciones,
         operations(QStringLiteral("Tipo de Documento del Administrado"),
                    QStringLiteral("Número de Documento del Administrado"),
                    QStringLiteral("Apellidos y Nombres o Razón Social  del Administrado"),
                    QStringLiteral("Plazo de Duracion Indefinido"))},
        {ctl::grdMineria, mining()},
        {ctl::grdHidrocarburos, hydrocarbons()},
        {ctl::grdDistribucion, distribution()},
        {ctl::grdVehiculos, vehicles()},
        {ctl::grdBalanceAPP, trialBalance()},
    };
    return all;
}

// The panes of a grid, each named by the field of its first column.
std::vector<GridPane>
panesStartingAt(const QString& grid,
                const std::vector<std::pair<const char*, const char*>>& starts) {
    // at() throws out_of_range for a grid that has no columns. The columns are copied, so the
    // search below works on that copy.
    const std::vector<GridColumn> columns = grids().at(grid);
    std::vector<GridPane> out;
    for (const auto& start : starts) {
        const QLatin1String field(start.second);
        // The pane starts at the first column with that field, and its index counts hidden columns
        // too; for " Balance General" in the mining grid the index is 6. When a field is declared
        // twice, the first one wins.
        const auto first = std::find_if(columns.begin(), columns.end(),
                                        [&field](const GridColumn& c) { return c.field == field; });
        if (first == columns.end()) {
            // A field that is not among the grid's columns throws at once, so a renamed column
            // cannot leave a pane starting in the wrong place.
            throw std::invalid_argument(std::string("no column ") + start.second + " in " +
                                        grid.toStdString());
        }
        // The pane titles are UTF-8 literals, kept with their leading blanks as written.
        out.push_back({QString::fromUtf8(start.first), static_cast<int>(first - columns.begin())});
    }
    return out;
}

} // namespace

GridDesign frmQznGridDesign(const QString& grid) {
    GridDesign design;
    // Every other grid gets a GridDesign left as it was default-constructed.
    if (grid == ctl::grdBalanceAPP) {
        design.title = QStringLiteral("Balance de Comprobación Histórico al 31/12/2006");
        design.footerRow = true;
    } else if (grid == ctl::grdMineria) {
        // Each pair is a pane's title and the field of its first column. The indices come out as
        // 1, 6, 9 and 26.
        design.panes =
            panesStartingAt(grid, {{" ", "nro_concesion"},
                                   {" Balance General", "mto_tot_activo"},
                                   {"Est. Gananc. y Pérdidas - Imp. a la Rta.", "mto_vtas_netas"},
                                   {" Deuda Tributaria", "mto_crd_sd_dev"}});
    } else if (grid == ctl::grdHidrocarburos) {
        design.panes = panesStartingAt(grid, {{" ", "nro_lote"},
                                              {" Balance General", "mto_tot_activo"},
                                              {" Estado Ganancias y Pérdidas", "mto_vtas_netas"},
                                              {" ", "mto_imp_renta"}});
    }
    return design;
}

std::vector<GridColumn> frmQznGridColumns(const QString& grid) {
    // An unknown name throws invalid_argument rather than returning an empty list. A known name
    // returns a copy of its columns.
    const auto it = grids().find(grid);
    if (it == grids().end()) {
        throw std::invalid_argument("no columns are declared for the grid " + grid.toStdString());
    }
    return it->second;
}

const std::vector<QString>& frmQznBoundGrids() {
    // The names are gathered once, building grids() first if it has not been built yet. They
    // follow that map's sorted order.
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (const auto& entry : grids()) {
            out.push_back(entry.first);
        }
        return out;
    }();
    return names;
}

} // namespace kvr
