#include "frm_qzn_validate.h"

#include "command_refusals.h"
#include "return_control_names.h"

#include "messages.h"
#include "session.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr {

namespace {

constexpr int kDebtTab = 4;

} // namespace

void FrmQZNValidate::install(FrmQZNModel& form) {
    form.controls().setHandler(ctl::CmdValidar, ControlEvent::Click,
                               [&form] { FrmQZNValidate(form).CmdValidar_Click(); });
}

void FrmQZNValidate::CmdValidar_Click() {
    FrmQZNModel& f = form();
    if (ReturnExchange* exchange = f.services().exchange) {
        exchange->gsRespuesta.clear();
    }
    // The check judges the figures a save would store: the derived boxes
    // are brought up to date first, whichever page was last shown.
    f.recalculateDebt();
    const FrmQZNModel::FullCheckResult check = f.runFullCheck();
    if (!check.passed) {
        return; // the check has told the user
    }
    if (f.coversIncomeTax()) {
        compareAmountToPay();
    }
    f.busyPointer = true;
    if (f.iAccion == 0 && !newReturnIsComplete()) {
        return;
    }
    if (!chequeIsComplete()) {
        return;
    }
    // The list is shown whenever the check wrote lines, and only then: how
    // the list is closed never turns lines into "no inconsistencies".
    if (check.linesWritten) {
        showInconsistencyList();
    }
    f.busyPointer = false;
    if (!check.linesWritten) {
        f.services().messages->inform(
            QStringLiteral("La información de la declaración no presenta inconsistencias."),
            f.caption, Icon::Exclamation);
    }
    f.giEstadoDecl = 2;
}

// The amount to pay (box 180) against the final balance to pay (box 146),
// both read as whole numbers (an empty box counts 0).
void FrmQZNValidate::compareAmountToPay() {
    FrmQZNModel& f = form();
    const auto amount = [&f](int box) {
        return vb::Val(vb::Format(f.boxes().text(box), QStringLiteral("###########0")));
    };
    const double toPay = amount(180);
    const double balance = amount(146);
    if (toPay > balance && !(balance < 0 && toPay == 0)) {
        f.services().messages->inform(
            QStringLiteral("El importe a pagar es mayor que el saldo definitivo a pagar.") +
                QStringLiteral(" Se generará un pago en exceso."),
            f.caption, Icon::Information);
    } else if (toPay < balance) {
        f.services().messages->inform(
            QStringLiteral("El importe a pagar es menor que el saldo definitivo a pagar.") +
                QStringLiteral("La VELKA emitirá una Orden de Pago."),
            f.caption, Icon::Information);
    }
}

void FrmQZNValidate::refuse(int mainTab, const QString& message, const QString& focus) {
    refuseCommand(form(), mainTab, message, focus);
}

// The checks a new return must pass before it is saved: a taxpayer chosen,
// the ITF question answered, no stored return with the same key.
bool FrmQZNValidate::newReturnIsComplete() {
    return kvr::newReturnIsComplete(form());
}

// A payment by cheque names its bank, one of the banks the payment control
// offers (a stored code the catalogue no longer holds is refused), and a
// cheque number. A number of blanks counts as none; a number of zeros is no
// cheque; one that is not a number (digits and a letter) is taken as it stands.
bool FrmQZNValidate::chequeIsComplete() {
    FrmQZNModel& f = form();
    const PaymentState& payment = f.payment();
    if (payment.TipoPago != u"C") {
        return true;
    }
    if (vb::Trim(payment.CodBanco).isEmpty() || payment.CodBanco == u"XX") {
        f.controls().frame(ctl::Frame1[4]).visible = true;
        refuse(kDebtTab, QStringLiteral("Ingrese el banco."));
        return false;
    }
    if (!payment.bankIsOffered()) {
        f.controls().frame(ctl::Frame1[4]).visible = true;
        refuse(kDebtTab, QStringLiteral("Código de banco no es válido."));
        return false;
    }
    const QString cheque = vb::Trim(payment.NumCheque);
    if (cheque.isEmpty() || cheque == u"0") {
        refuse(kDebtTab, QStringLiteral("Debe ingresar el número de cheque."));
        return false;
    }
    if (const auto number = vb::ToNumber(cheque); number && *number == 0) {
        refuse(kDebtTab, QStringLiteral("Número de cheque no es válido."));
        return false;
    }
    return true;
}

// The list is shown over the identification tab when the complementary
// information is in front, which comes back once the list has closed.
void FrmQZNValidate::showInconsistencyList() {
    FrmQZNModel& f = form();
    TabState& tabs = f.controls().tabs(ctl::SSTab1);
    const bool fromComplementary = tabs.current == kComplementaryTab;
    if (fromComplementary) {
        tabs.current = kIdentificationTab;
    }
    if (f.showInconsistencyList) {
        f.showInconsistencyList(f);
    }
    if (fromComplementary) {
        f.controls().tabs(ctl::SSTab1).current = kComplementaryTab;
    }
}

} // namespace kvr
