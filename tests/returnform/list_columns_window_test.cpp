// The grids of the return form's lists as the user reads them: the columns
// each one shows, in order, under their captions; every heading readable
// whole and every column reached by scrolling sideways; a stored row shown
// with its amounts formatted at the right of their cells and its codes by
// their names.
#include "grid_headings.h"
#include "list_page_window.h"
#include "return_control_names.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertFamilyRow;
using kvr::test::kRuc;

namespace {

// A list as the user reaches it, the row stored for it (in a family's final
// table), the row of the grid that shows it, and what the grid shows.
struct GridCase {
    // Control name of the grid, looked up through ListPageWindow::grid and also used as the
    // SCOPED_TRACE label, so a failure names the grid it came from.
    QLatin1StringView grid;
    // Question answers and tab path that openAt follows to make the grid visible; the constants
    // below give one per list.
    test::ListPage page;
    // Family final table passed to insertFamilyRow with key 1; the test empties it again after the
    // case.
    const char* table;
    // Columns given values in the stored row; columns not named here get whatever insertFamilyRow
    // fills, so they show as empty cells when they hold no amount.
    test::Values stored;
    // Expected headings, compared whole and in order with test::shownCaptions, so an added,
    // dropped or moved column fails the case.
    QStringList captions;
    // Expected text of the stored row's cells, one per caption; "" is a column the grid leaves
    // blank.
    QStringList cells;
    // Compared whole with test::cellSides, so its length must match the cell count; rentals'
    // "LLLR" puts only the yearly amount at the right.
    QString sides; // per shown cell: "R" at the right, "L" at the left
};

// Builds `times` copies of `text`, or an empty list for zero or fewer, to pad runs of blank cells
// such as the nine statement amounts no case stores.
QStringList repeated(const QString& text, int times) {
    QStringList out;
    for (int i = 0; i < times; ++i) {
        out << text;
    }
    return out;
}

// Partners need no question answered: page 5 of SSTab1, then page 5 of SSTab4.
const test::ListPage kPartners{{}, {{ctl::SSTab1, 5}, {ctl::SSTab4, 5}}};
// Lists behind a question answer its option Sí before the tabs are chosen, so their grids are
// shown at all.
const test::ListPage kRentals{{ctl::OptAlquileres}, {{ctl::SSTab1, 5}, {ctl::SSTab4, 6}}};
// Shrinkage and write-offs share SSTab4's page 7 and are told apart by SSTab6's page 0 or 1.
const test::ListPage kShrinkage{{ctl::OptMermas},
                                {{ctl::SSTab1, 5}, {ctl::SSTab4, 7}, {ctl::SSTab6, 0}}};
const test::ListPage kWriteOffs{{ctl::OptDesmedros},
                                {{ctl::SSTab1, 5}, {ctl::SSTab4, 7}, {ctl::SSTab6, 1}}};
const test::ListPage kRoyalties{{ctl::OptRegalias}, {{ctl::SSTab1, 5}, {ctl::SSTab4, 9}}};
const test::ListPage kLosses{{ctl::OptPerdidaExtraord}, {{ctl::SSTab1, 5}, {ctl::SSTab4, 2}}};
// Both operations lists sit on SSTab4's page 8, split by SSTab7, and both read FMBWOPERFIN, told
// apart by ind_tipo_oper 1 or 2 in the cases below.
const test::ListPage kAdministered{{ctl::OptOperFinAdmin},
                                   {{ctl::SSTab1, 5}, {ctl::SSTab4, 8}, {ctl::SSTab7, 0}}};
const test::ListPage kAdministering{{ctl::OptOperAdminFin},
                                    {{ctl::SSTab1, 5}, {ctl::SSTab4, 8}, {ctl::SSTab7, 1}}};
const test::ListPage kDistribution{{}, {{ctl::SSTab1, 5}, {ctl::SSTab4, 1}}};
const test::ListPage kVehicles{{}, {{ctl::SSTab1, 5}, {ctl::SSTab4, 4}}};
// The trial balance, mining and hydrocarbons lists lie under SSTab1's page 1, not page 5 like the
// others.
const test::ListPage kTrialBalance{{ctl::OptActEco}, {{ctl::SSTab1, 1}, {ctl::SSTab3, 3}}};
const test::ListPage kMining{{ctl::OptMineria}, {{ctl::SSTab1, 1}, {ctl::SSTab3, 4}}};
const test::ListPage kHydrocarbons{{ctl::OptHidrocarburos}, {{ctl::SSTab1, 1}, {ctl::SSTab3, 5}}};
const test::ListPage kNonDomiciled{{}, {{ctl::SSTab1, 5}, {ctl::SSTab4, 3}}};

// The captions and cells both statements share, up to the sales results.
const QStringList kStatementCaptions{"Fecha Firma Convenio",
                                     "Fecha Vigencia Convenio",
                                     "Plazo de Duración",
                                     "Total Activo",
                                     "Total Pasivo",
                                     "Total Patrimonio",
                                     "Ventas Netas",
                                     "Costo de Ventas",
                                     "Otros Ingresos",
                                     "REI Positivo",
                                     "REI Negativo",
                                     "Otros Gastos",
                                     "Distribución Legal de la Renta",
                                     "Resultado antes de Impto (Utilidad)",
                                     "Resultado antes de Impto (Pérdida)"};
// Only six columns stored for both statements: ISO dates, the term, one amount, a zero result and
// the tax rate, which shows after the shared columns, not among them.
const test::Values kStatementAmounts{
    {"fec_firma_conv", "2001-01-15"}, {"fec_vigen_conv", "2001-02-01"}, {"num_plazo_dura", "10"},
    {"mto_tot_activo", "1234567"},    {"mto_res_utilid", "0"},          {"tasa_imp_renta", "30"}};
// Fifteen cells for the fifteen shared captions: dates turned from 2001-01-15 to 15/01/2001,
// 1234567 grouped as 1,234,567, nine unstored amounts blank, the stored zero result shown as "0"
// and the loss blank.
const QStringList kStatementCells = QStringList{"15/01/2001", "01/02/2001", "10", "1,234,567"} +
                                    repeated("", 9) + QStringList{"0", ""};

// Takes the shared values by copy and adds the case's own columns, so kStatementAmounts itself
// stays as it is for the other statement.
test::Values with(test::Values values, const test::Values& more) {
    values.insert(more.begin(), more.end());
    return values;
}

// Built once on first call as a function-local static, so the returned reference stays valid for
// the whole test run.
const std::vector<GridCase>& gridCases() {
    static const std::vector<GridCase> cases{
        {ctl::grdPricipalesSocios,
         kPartners,
         "FMBWSOCIOS",
         {{"tipo_socio", "01"},
          {"tipo_doc_socio", 6},
          {"nro_doc_socio", "20100047218"},
          {"des_nom_razon", "SOCIO UNO SA"},
          {"fec_nac_socio", "1970-01-02"},
          {"cod_pais", "9589"},
          {"porcentaje", "25.5"},
          {"fec_cosnt_socio", "2000-05-10"}},
         {"Tipo de socio, asociado, participacionista, otros",
          "Apellidos y Nombres, Denominación o Razón Social  ", "Tipo de Documento",
          "Número de Documento", "Fecha de Nacimiento", "País de Residencia",
          "% de Participación sobre el capital", "Fecha en que se constituye como socio"},
         {"Persona Natural Domiciliado", "SOCIO UNO SA", "RUC", "20100047218", "02/01/1970", "PERU",
          "25.5", "10/05/2000"},
         "LLLLLLRL"},
        {ctl::grdAlquileres,
         kRentals,
         "FMBWALQUILER",
         {{"tipo_doc", 6},
          {"nro_doc", "20100047218"},
          {"des_nom_razon", "ARRENDADOR SA"},
          {"mto_alquiler", "1234567"}},
         {"Apellidos y nombres, denominación o razón social del que le alquila  o sub-alquila "
          "los bienes",
          "Tipo de Documento", "Número de Documento", "Monto  anual del alquiler (S/.)"},
         {"ARRENDADOR SA", "RUC", "20100047218", "1,234,567"},
         "LLLR"},
        {ctl::grdMermas,
         kShrinkage,
         "FMBWMERMAS",
         {{"ind_inf_tecnico", 1},
          {"num_inf_tecnico", "INF-1"},
          {"fec_inf_tecnico", "2006-06-30"},
          {"tip_documento", 6},
          {"num_documento", "20100047218"},
          {"des_nom_razon", "PERITOS SAC"},
          {"num_colegiatura", "CIP123"},
          {"mto_merma", "1234567"}},
         {"Informe Técnico Elaborado por ", "Número de Informe Técnico", "Fecha de Informe Técnico",
          "Tipo de Documento", "Número de Documento", "Apellidos y Nombres o Razón Social",
          "N° Coleg. Profesional", "Importe de la Merma en S/. "},
         {"Profesional Independiente competente y colegi", "INF-1", "30/06/2006", "RUC",
          "20100047218", "PERITOS SAC", "CIP123", "1,234,567"},
         "LLLLLLLR"},
        {ctl::grdDesmedros,
         kWriteOffs,
         "FMBWDESMEDROS",
         {{"ind_destruccion", 2},
          {"tip_documento", 1},
          {"num_documento", "12345678"},
          {"des_ape_nom", "PEREZ JUAN"},
          {"id_juzg_paz", "JP LIMA"},
          {"fec_com_velka", "2006-07-01"},
          {"fec_destruccion", "2006-07-15"},
          {"mto_desmedro", "1234567"}},
         {"Destrucción efectuada ante", "Tipo Documento", "Número Documento", "Apellidos y nombres",
          "Identificación Juzgado de Paz", "Fecha de comunicación previa a VELKA ",
          "Fecha de destrucción", "Importe del Desmedro en S/. "},
         {"Juez de Paz", "DNI", "12345678", "PEREZ JUAN", "JP LIMA", "01/07/2006", "15/07/2006",
          "1,234,567"},
         "LLLLLLLR"},
        {ctl::grdRegalias,
         kRoyalties,
         "FMBWREGALIAS",
         {{"tip_documento", 6},
          {"num_documento", "20100047218"},
          {"des_ape_nom", "AUTOR SA"},
          {"fec_contrato", "2006-03-05"},
          {"mto_regalia", "1234567"}},
         {"Fecha de Contrato", "Tipo Doc.", "Número Documento",
          "Nombre del Beneficiario Domiciliado", "Monto Devengado (S/.)"},
         {"05/03/2006", "RUC", "20100047218", "AUTOR SA", "1,234,567"},
         "LLLLR"},
        {ctl::grdPerdidasExtraord,
         kLosses,
         "FMBWPEREXTRA",
         {{"fec_perd_extra", "2006-04-10"},
          {"ind_perd_cub", "0"},
          {"ind_hech_inut", "1"},
          {"ind_hech_delic", "1"},
          {"fec_res_judic", "2006-09-01"},
          {"ind_ident_juz", "2"},
          {"mto_caso_fort", "1234567"},
          {"mto_del_comet", "0"}},
         {"Fecha de la Pérdida Extraordinaria",
          "¿La Pérdida está cubierta por indemnizaciones o seguros?",
          "¿Es inútil ejercitar acción judicial por el hecho delictuoso?",
          "¿El hecho delictuoso ha sido probado judicialmente?", "Fecha de Resolución Judicial",
          "Identificación del Juzgado", "Monto Pérdida por Caso Fortuito o Fuerza Mayor",
          "Monto por Delitos Cometidos por Dependientes o Terceros"},
         {"10/04/2006", "NO", "SI", "SI", "01/09/2006", "Juzgado Penal", "1,234,567", ""},
         "LLLLLLRR"},
        {ctl::grdOperAdministradas,
         kAdministered,
         "FMBWOPERFIN",
         {{"ind_tipo_oper", 1},
          {"tip_documento", 6},
          {"num_documento", "20100047218"},
          {"des_nom_razon", "ADMINISTRADORA SA"},
          {"fec_contrato", "2006-02-01"},
          {"plazo_durac", 5}},
         {"Tipo de Documento del Administrador", "Número de Documento del Administrador",
          "Apellidos y Nombres o Razón Social del Administrador", "Fecha de Contrato",
          "Plazo de Duración Indefinido", "Plazo de Duración (Años)"},
         {"RUC", "20100047218", "ADMINISTRADORA SA", "01/02/2006", "NO", "5"},
         "LLLLLL"},
        {ctl::grdAdmistOperaciones,
         kAdministering,
         "FMBWOPERFIN",
         {{"ind_tipo_oper", 2},
          {"tip_documento", 6},
          {"num_documento", "20100047218"},
          {"des_nom_razon", "CLIENTE SA"},
          {"fec_contrato", "2006-02-01"},
          {"plazo_durac", 9999}},
         {"Tipo de Documento del Administrado", "Número de Documento del Administrado",
          "Apellidos y Nombres o Razón Social  del Administrado", "Fecha de Contrato",
          "Plazo de Duracion Indefinido", "Plazo de Duración (Años)"},
         // An indefinite term: "SI", and no years.
         {"RUC", "20100047218", "CLIENTE SA", "01/02/2006", "SI", ""},
         "LLLLLL"},
        {ctl::grdDistribucion,
         kDistribution,
         "FQZNREDUIT",
         {{"tipo_doc", 6},
          {"nro_doc", "20100047218"},
          {"tipo_des", "0"},
          {"des_razon", "ACCIONISTA SA"},
          {"fec_dist_div", "2006-06-30"},
          {"mto_imp_base", "1234567"},
          {"mto_retenc", "50617.25"},
          {"fec_pago", "2006-07-15"}},
         {"Tipo de Documento", "Número de Documento", "Nombres o Razón Social", "Fecha de Acuerdo",
          "Importe (Base Imponible)", "Retención del 4.1%",
          "Fecha de Pago de la Utilidad Distribuida"},
         {"RUC", "20100047218", "ACCIONISTA SA", "30/06/2006", "1,234,567.00", "50,617.25",
          "15/07/2006"},
         "LLLLRRL"},
        {ctl::grdVehiculos,
         kVehicles,
         "FMBWVEHIC",
         {{"cod_categ", "A3"},
          {"des_placa", "AB-1234"},
          {"des_marca", "TOYOTA"},
          {"anho_adquisic", "2004"},
          {"por_deprec", "40.5"}},
         {"Categoría de Vehículo", "Centímetros Cúbicos (cc)", "Placa de Rodaje", "Marca",
          "Año de Adquisición", "Porcentaje de Depreciación Acumulado"},
         {"A3", "De 1,501 a 2,000 cc.", "AB-1234", "TOYOTA", "2004", "40.50"},
         "LLLLLR"},
        {ctl::grdBalanceAPP,
         kTrialBalance,
         "FMBWBALANCE",
         {{"codigo", "101"}, {"saldos_ini_d", "1234567"}, {"cuenta_bal_a", "0"}},
         {"Codigo", "Cuentas", "Saldos Iniciales\nDebe", "Saldos Iniciales\nHaber",
          "Movimimiento del\nEjercicio\nDebe", "Movimimiento del\nEjercicio\nHaber",
          "Sumas del Mayor\nDebe", "Sumas del Mayor\nHaber", "Saldos al\n31/12/2006\nDeudor",
          "Saldos al\n31/12/2006\nAcreedor", "Transferencias y\nCancelaciones\nDebe",
          "Transferencias y\nCancelaciones\nHaber", "Cuentas de Balance\nActivo",
          "Cuentas de Balance\nPasivo", "Resultado por\nNaturaleza\nPérdidas",
          "Resultado por\nNaturaleza\nGanancias"},
         QStringList{"101", "Caja", "1,234,567"} + repeated("", 9) + QStringList{"0"} +
             repeated("", 3),
         "LL" + QString(14, u'R')},
        {ctl::grdMineria, kMining, "FQZNMINERIA",
         with(kStatementAmounts, {{"nro_concesion", "C-001"},
                                  {"des_activ_rel", "MINA UNO"},
                                  {"mto_sld_fa_con", "-2500"}}),
         QStringList{"Nro. Código de Concesión o U.E.A.", "Nombre de la Concesión o U.E.A."} +
             kStatementCaptions +
             QStringList{"Adiciones", "Deducciones", "Total Renta Imponible ó Pérdida",
                         "Pérdida de Ejercicios Anteriores", "Inversiones en la Amazonía",
                         "Tasa del Impto a la Renta Aplicada (%)", "Impuesto Mínimo a la Renta",
                         "Impuesto a la Renta", "Otros Créditos s/der.Devolución",
                         "Saldo a favor del ejercicio anterior", "Pagos a Cuenta",
                         "Otros Créditos c/der.Devolución", "Sub-Total",
                         "Pagos ITAN contra Imp. de Regularización", "Saldo de ITAN no aplicado",
                         "Saldo a Favor del Fisco", "Saldo a favor del Contribuyente"},
         QStringList{"C-001", "MINA UNO"} + kStatementCells + repeated("", 5) + QStringList{"30"} +
             repeated("", 10) + QStringList{"(2,500)"},
         "LLLLL" + QString(29, u'R')},
        {ctl::grdHidrocarburos, kHydrocarbons, "FQZNHIDROCAR",
         with(kStatementAmounts,
              {{"nro_lote", "L-88"}, {"des_activ_rel", "EXPLORACION"}, {"mto_imp_renta", "-300"}}),
         QStringList{"N°de Lote en Exploración y Explotación",
                     "Descripción de la Actividad Relacionada"} +
             kStatementCaptions +
             QStringList{"Pérdida de otros contratos o actividades", "Adiciones", "Deducciones",
                         "Total Renta Imponible", "Total Pérdida",
                         "Pérdida de Ejercicios Anteriores", "Inversiones en la Amazonía",
                         "Tasa del Impto a la Renta Aplicada (%)", "Impuesto Mínimo a la Renta",
                         "Impuesto a la Renta"},
         QStringList{"L-88", "EXPLORACION"} + kStatementCells + repeated("", 7) +
             QStringList{"30", "", "(300)"},
         "LLLLL" + QString(22, u'R')},
        {ctl::grdGastos,
         kNonDomiciled,
         "FMBWNODOMIC",
         {{"tipo_doc", "7"},
          {"nro_doc", "P123"},
          {"Beneficiario", "JOHN SMITH"},
          {"cod_pais", "0249"},
          {"direccion", "BERLIN"},
          {"No_retencion", "1234567"},
          {"retencion", "500"},
          {"mto_retenido", "150"}},
         {"Beneficiario", "País", "Dirección", "Tipo de Doc.", "Nro. Documento",
          "Gasto anual (solo mayores a S/. 10,200) No sujeto a retención S/.",
          "Gasto anual (solo mayores a S/. 10,200) Sujeto a retención S/.", "Monto Retenido",
          "País"},
         {"JOHN SMITH", "ALEMANIA", "BERLIN", "7", "P123", "1234567", "500", "150", "0249"},
         "LLLLLRRRL"},
    };
    // The cases also check codes shown by name: partners' tipo_socio "01" reads "Persona Natural
    // Domiciliado" and cod_pais 9589 reads "PERU". Losses' "0" and "1" flags read "NO" and "SI",
    // and their stored zero amount shows blank. Mining's -2500 shows as "(2,500)". Distribution
    // adds ".00" to its amounts, while non-domiciled amounts stay ungrouped, as "1234567", yet
    // still sit at the right.
    return cases;
}

// Fixture from ListPageWindow, which supplies db(), openAt, grid, form and the message script used
// below.
class ListColumns : public test::ListPageWindow {
protected:
    // The grid's row that shows the stored row: the first, or the trial
    // balance's account 101 among the chart's accounts.
    static int storedRow(const QTableView& view) {
        // Searches every model row by its first column; the trial balance lists the chart's
        // accounts, so the stored account is not necessarily row 0.
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            if (view.model()->index(row, 0).data().toString() == u"101") {
                return row;
            }
        }
        // For every other case no first cell reads "101", so the single stored row, row 0, is the
        // one checked.
        return 0;
    }
};

// Each case stores one row, opens its page, then checks the headings, sizing, sideways scrolling,
// the cell texts and the cell alignment for that row.
TEST_F(ListColumns, EachGridShowsItsColumnsWholeAndItsAmountsFormattedAtTheRight) {
    // Guards the table of cases: dropping or duplicating an entry changes the count of 14 and
    // fails before any window opens.
    ASSERT_EQ(gridCases().size(), 14u);
    for (const GridCase& c : gridCases()) {
        SCOPED_TRACE(c.grid);
        // Key 1 only; the row's other key columns come from insertFamilyRow, so two cases sharing
        // a table would meet at the same key without the delete at the end.
        insertFamilyRow(db(), QString::fromLatin1(c.table), kRuc, 1, c.stored);
        openAt(c.page);
        QTableView* view = grid(c.grid);
        // A null or hidden grid means the answers or tabs did not reach the list, and the checks
        // below would read nothing.
        ASSERT_TRUE(view && view->isVisible());
        // Fails the case before storedRow and the cell reads index into an empty model.
        ASSERT_GT(view->model()->rowCount(), 0);

        EXPECT_EQ(test::shownCaptions(*view), c.captions);
        // Helper checks that each heading and cell is shown unclipped, as the file's opening
        // comment asks.
        test::expectHeadingsAndCellsWhole(*view);
        test::expectScrollsToEveryColumn(*view);
        // Cells and sides are read from the same row, so a trial balance sorted differently still
        // checks account 101.
        const int row = storedRow(*view);
        EXPECT_EQ(test::shownCells(*view, row), c.cells);
        EXPECT_EQ(test::cellSides(*view, row), c.sides);
        // Closes the window so the next case opens a fresh one on its own page rather than one
        // still on this case's tabs.
        form.reset();
        // Empties the table so FMBWOPERFIN, stored by both operations cases with key 1, holds only
        // the current case's row when the second one runs.
        db().execute("DELETE FROM " + QString::fromLatin1(c.table));
    }
}

} // namespace
