#include "frm_qzn_balance_list.h"

#include "detail_form.h"
#include "return_control_names.h"
#include "return_rows.h"
#include "row_choice.h"
#include "session.h"
#include "utilitarios.h"
#include "working_copies.h"

#include <utility>
#include <vector>

namespace kvr {

namespace {

// The working trial balance that Detalle, Importar and Eliminar change.
const QStringList kBalance{QStringLiteral("TMPFMBWBALANCE")};

// Shows a dialog that is opened by its class name, not through the key table,
// with the members given; nothing happens when the program does not have it.
void showDialog(const FrmQZNModel& form, const QString& dialog,
                const std::vector<std::pair<QString, QVariant>>& members = {}) {
    const FormRegistry* forms = form.services().forms;
    if (!forms) {
        return;
    }
    if (const std::unique_ptr<DetailForm> shown = forms->create(dialog)) {
        for (const auto& [name, value] : members) {
            shown->setMember(name, value);
        }
        shown->showModal();
    }
}

} // namespace

void FrmQZNBalanceList::install(FrmQZNModel& form) {
    ControlRegistry& controls = form.controls();
    controls.setHandler(ctl::cmdDetalleBalance, ControlEvent::Click,
                        [&form] { FrmQZNBalanceList(form).cmdDetalleBalance_Click(); });
    controls.setHandler(ctl::CmdEliminar, ControlEvent::Click,
                        [&form] { FrmQZNBalanceList(form).CmdEliminar_Click(); });
    controls.setHandler(ctl::CmdImportar, ControlEvent::Click,
                        [&form] { FrmQZNBalanceList(form).CmdImportar_Click(); });
    controls.setHandler(ctl::grdBalanceAPP, ControlEvent::DoubleClick,
                        [&form] { FrmQZNBalanceList(form).grdBalanceAPP_DblClick(); });
}

void FrmQZNBalanceList::pTotalizaBalanceGrilla() {
    FrmQZNModel& f = form();
    if (db::Database* db = f.services().db) {
        pMuestraTotalesBalance(f, *db);
    }
    f.TotalizaBalance();
}

void FrmQZNBalanceList::cmdDetalleBalance_Click() {
    FrmQZNModel& f = form();
    QueryTableModel& list = f.list(ctl::grdBalanceAPP);
    const int row = list.currentRow();
    const QVariant code = list.value(row, QStringLiteral("codigo"));
    if (code.isNull() || code.toString().isEmpty()) {
        listError(QStringLiteral("Tiene que seleccionar el registro a modificar."));
        return;
    }
    if (ReturnExchange* exchange = f.services().exchange) {
        exchange->gsCodCuenta = code.toString();
    }
    markChangedWhenRowsChange(f, kBalance,
                              [&] { showDialog(f, QStringLiteral("frmDetalleBalance")); });
    pTotalizaBalanceGrilla();
    f.busyPointer = false;
    if (db::Database* db = f.services().db) {
        list.refresh(*db);
    }
    list.setCurrentRow(row < list.rowCount() ? row : list.rowCount() - 1);
}

void FrmQZNBalanceList::CmdEliminar_Click() {
    FrmQZNModel& f = form();
    QueryTableModel& list = f.list(ctl::grdBalanceAPP);
    // An empty list says nothing; accounts listed but none chosen are told so.
    if (chosenRow(list, *f.services().util, {QString(), kNoRowChosenToDelete}) < 0) {
        f.busyPointer = false;
        return;
    }
    Messages& messages = *f.services().messages;
    const Answer answer = messages.show(
        {QStringLiteral("¿Confirma que va a eliminar la información ingresada en el balance?\n\n"),
         f.caption, Buttons::YesNo, Icon::Question, 1});
    if (answer != Answer::Yes) {
        f.busyPointer = false;
        return;
    }
    db::Database* db = f.services().db;
    if (!db) {
        return;
    }
    // The rows go and the chart comes back together, or nothing changes.
    if (!runRowsCommand(f, kBalance, [db] { pInicializaBalance(*db); })) {
        f.busyPointer = false;
        return;
    }
    // Every account is empty again: each total and each balancing box is "0"
    // (empty only when the chart itself has no account).
    list.refresh(*db);
    pTotalizaBalanceGrilla();
    f.bHayBalance = false;
}

void FrmQZNBalanceList::CmdImportar_Click() {
    FrmQZNModel& f = form();
    if (f.ExisteBalance()) {
        f.bHayBalance = true;
    }
    if (f.bHayBalance) {
        const Answer answer = f.services().messages->show(
            {QStringLiteral("La información del balance de comprobación se modificará. ¿Desea "
                            "procesar el archivo?"),
             QStringLiteral("Confirmar"), Buttons::YesNo, Icon::Question, 1});
        if (answer != Answer::Yes) {
            return;
        }
    }
    // The import reads the file of this return's taxpayer and names it in its
    // report, whatever the status bar shows meanwhile.
    markChangedWhenRowsChange(f, kBalance, [&] {
        showDialog(
            f, QStringLiteral("frmTransferencia"),
            {{QStringLiteral("sRuc"), f.sRuc}, {QStringLiteral("sRazon"), f.taxpayerName()}});
    });
    f.busyPointer = false;
    if (db::Database* db = f.services().db) {
        f.list(ctl::grdBalanceAPP).refresh(*db);
    }
    // Also when the dialog was left without importing: the next import asks.
    f.bHayBalance = true;
    pTotalizaBalanceGrilla();
}

void FrmQZNBalanceList::grdBalanceAPP_DblClick() {
    if (!form().bHistorico) {
        cmdDetalleBalance_Click();
    }
}

} // namespace kvr
