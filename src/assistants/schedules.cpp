/*
 * Declares the two fixed-asset schedules as ScheduleDecl values, each built once in a
 * function-local static on first use, and registers their dialogs. Both share the subtitle, the
 * final-balance heading, the group headings and the inner size. They differ in their columns and
 * in how those split into left and right blocks. They also differ in the boxes that take the nine
 * final balances and in where Enter goes after the grid.
 */
#include "register_assistants.h"
#include "schedule_dialog.h"

// The two fixed-asset schedules of the return: the movement of the assets at
// historical value (box 317) and the movement of their accumulated
// depreciation (box 328).
namespace kvr::assistants {

namespace {

const QString kSubtitle = QStringLiteral("Valor histórico al 31 de diciembre de 2006");
const QString kFinalHeading = QStringLiteral("SALDOS FINALES al 31/12/2006");
// Group headings shared by columns of both schedules; each column lists its headings outermost
// first.
const QString kAdditions = QStringLiteral("ADICIONES");
const QString kReorganisation = QStringLiteral("Reorganización de sociedades");
// Both dialogs' inner area.
constexpr int kInnerWidth = 9405;
constexpr int kInnerHeight = 6465;
// The columns of box 328 are narrower: its left block has six of them.
constexpr int kChargeTwips = 1160;
constexpr int kRateTwips = 855;

// Box 317 has nine amount columns: an opening balance, six additions and two retirements. With no
// rate, charge or period total, each final balance is the opening balance plus the additions less
// both retirements.
const ScheduleDecl& fixedAssets() {
    static const ScheduleDecl s = [] {
        ScheduleDecl d;
        d.dialog = QStringLiteral("FrmAnexo317A");
        d.table = {QStringLiteral("FMBWMOV_IME"), QStringLiteral("317")};
        d.title = QStringLiteral("RESUMEN DEL MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO");
        d.subtitle = kSubtitle;
        d.totalCaption = QStringLiteral("Total casilla 317");
        d.classHeading = QStringLiteral("CLASE DE ACTIVO  FIJO");
        d.classTwips = 2120;
        d.widthTwips = kInnerWidth;
        d.heightTwips = kInnerHeight;
        d.finalHeading = kFinalHeading;
        const QString retirements = QStringLiteral("RETIROS");
        d.columns = {
            {"txtSaldoIni", "saldoini", CellKind::WideAmount,
             QStringLiteral("SALDOS INICIALES al  01/01/2006")},
            {"TxtAdiCompMej", "AdiCompMej", CellKind::Amount, "Compras y mejoras", {kAdditions}},
            {"TxtAdiAportes", "AdiAportes", CellKind::Amount, "Aportes", {kAdditions}},
            {"TxtAdiCosto", "AdiCosto", CellKind::Amount, "Costo", {kAdditions, kReorganisation}},
            {"TxtAdiIncMayorVal",
             "AdiIncMayorVal",
             CellKind::Amount,
             "Incremento por el mayor valor",
             {kAdditions, kReorganisation}},
            {"TxtAdiIncRevVol",
             "AdiIncRevVol",
             CellKind::Amount,
             QStringLiteral("Incremento por Revaluación Voluntaria"),
             {kAdditions}},
            {"TxtAdiOtras", "AdiOtras", CellKind::Amount, "Otras", {kAdditions}, false, 1215},
            {"TxtRetVentas", "RetVentas", CellKind::Retirement, "Ventas", {retirements}},
            {"TxtRetOtros", "RetOtros", CellKind::Retirement, "Otros", {retirements}},
        };
        // The first five columns, the opening balance and four additions, form the left block.
        // Enter from the fifth pans right to "Incremento por Revaluación Voluntaria".
        d.leftBlock = 5;
        // Class 1 goes to box 318, class 7 to 395 and so on. The three ranges 318-319, 321-324 and
        // 395-397 cover exactly these nine boxes.
        d.boxes = {318, 319, 321, 322, 323, 324, 395, 396, 397};
        d.boxRanges = {{318, 319}, {321, 324}, {395, 397}};
        // The final balances are display only; Enter from the last cell goes
        // on to the buttons.
        d.finalsTakeFocus = false;
        // The dialog's result follows the box total at every change of it.
        d.resultFollowsTotal = true;
        d.afterGrid = {QStringLiteral("CmdGrabar"), QStringLiteral("cmdCerrar")};
        return d;
    }();
    return s;
}

// Box 328 adds a rate column and six charge columns whose sum fills the period total. The final
// balance takes the opening balance plus the six charges less the retirement; the rate and the
// period total enter no final balance. E.g. opening 1,000, charges 200 and 50 and a retirement of
// 300 give a period total of 250 and a final balance of 950.
const ScheduleDecl& depreciation() {
    static const ScheduleDecl s = [] {
        ScheduleDecl d;
        d.dialog = QStringLiteral("FrmAnexo328B");
        d.table = {QStringLiteral("FMBWMOVDA_IME"), QStringLiteral("328")};
        d.title = QStringLiteral("RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION ACUMULADA DE "
                                 "INMUEBLES, MAQUINARIA Y  EQUIPO");
        d.subtitle = kSubtitle;
        d.totalCaption = QStringLiteral("Total casilla 328");
        d.classHeading = QStringLiteral("CLASE DE ACTIVO    FIJO");
        d.classTwips = 2115;
        d.widthTwips = kInnerWidth;
        d.heightTwips = kInnerHeight;
        d.finalHeading = kFinalHeading;
        const QString charges = QStringLiteral("CARGO POR DEPRECIACION DEL PERIODO");
        d.columns = {
            {"txtSaldoIni",
             "SaldoIni",
             CellKind::WideAmount,
             "SALDOS INICIALES al 01/01/2006",
             {},
             false,
             kChargeTwips},
            {"TxtDeprec", "Deprec", CellKind::Rate, "%       DEPRE CIACION", {}, false, kRateTwips},
            {"TxtCarDPSaldoIni",
             "CarDPSaldoIni",
             CellKind::WideAmount,
             "De Saldos Iniciales",
             {charges},
             true,
             kChargeTwips},
            {"TxtCarDPCompMej",
             "CarDPCompMej",
             CellKind::Amount,
             "Compras, mejoras y aportes",
             {charges, kAdditions},
             true,
             kChargeTwips},
            {"TxtCarDPCosto",
             "CarDPCosto",
             CellKind::Amount,
             "Costo",
             {charges, kAdditions, kReorganisation},
             true,
             kChargeTwips},
            {"TxtCarDPIncMayorVal",
             "CarDPIncMayorVal",
             CellKind::Amount,
             "Incremento por el mayor valor",
             {charges, kAdditions, kReorganisation},
             true,
             kChargeTwips},
            {"TxtCarDPIncRevVol",
             "CarDPIncRevVol",
             CellKind::Amount,
             QStringLiteral("Incremento por Revaluación Voluntaria"),
             {charges, kAdditions},
             true,
             kChargeTwips},
            {"TxtCarDPOtras",
             "CarDPOtras",
             CellKind::Amount,
             "Otras",
             {charges, kAdditions},
             true,
             kChargeTwips},
            {"TxtCarDPTotCarPer",
             "CarDPTotCarPer",
             CellKind::PeriodTotal,
             "TOTAL CARGOS DEL PERIODO",
             {charges},
             false,
             kChargeTwips},
            {"TxtRetVentas",
             "RetVentas",
             CellKind::Retirement,
             "RETIRO POR VENTAS Y OTROS",
             {},
             false,
             kChargeTwips},
        };
        // The left block holds the opening balance, the rate and the first four charges. The last
        // two charges, the period total and the retirement sit on the right.
        d.leftBlock = 6;
        d.boxes = {555, 556, 557, 558, 559, 594, 595, 596, 597};
        // Classes 1 to 5 fill boxes 555-559 and classes 6 to 9 fill 594-597.
        d.boxRanges = {{555, 559}, {594, 597}};
        // The final balances are locked but take the focus: Enter from the
        // last cell goes on to the first of them.
        d.finalsTakeFocus = true;
        // The result is not updated while the grid is edited.
        d.resultFollowsTotal = false;
        // The walk ends on row 1's final balance, "TxtTotal_1", which can take the focus because
        // finalsTakeFocus is set.
        d.afterGrid = {ScheduleDialog::finalCell(1)};
        return d;
    }();
    return s;
}

} // namespace

void registerSchedules(FormRegistry& registry, const ServicesFactory& services,
                       const details::DetailDialog::Presenter& present) {
    // The assistants live as long as the program: the dialogs keep them.
    static const AssistantDecl fixedAssetsDialog = scheduleAssistant(fixedAssets());
    static const AssistantDecl depreciationDialog = scheduleAssistant(depreciation());
    // Each dialog is registered with its schedule and the assistant built from that schedule
    // above.
    registerSchedule(registry, fixedAssets(), fixedAssetsDialog, services, present);
    registerSchedule(registry, depreciation(), depreciationDialog, services, present);
}

} // namespace kvr::assistants
