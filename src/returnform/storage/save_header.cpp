// The header row of a saved return (CAB): the date, the payment data, the
// state found by the silent check and the rectification indicator.
#include "clock.h"
#include "db_row.h"
#include "frm_qzn_model.h"
#include "frm_qzn_validation.h"
#include "return_control_names.h"
#include "row_control_code.h"
#include "save_steps.h"
#include "vb_format.h"
#include "vb_text.h"

namespace kvr {

namespace {

const QString kBlank = QStringLiteral(" ");

// The rectification indicator: "1" a rectification, "0" none, "" unanswered.
QString rectificationIndicator(const FrmQZNModel& form) {
    const OptionPair& rectifies = form.controls().option(ctl::OptRectifica);
    if (rectifies.isSelected(1)) {
        return QStringLiteral("1");
    }
    return rectifies.isSelected(0) ? QStringLiteral("0") : QString();
}

} // namespace

void writeHeaderRow(FrmQZNModel& form, db::Database& db, const SaveKey& key) {
    db::RowWriter writer(db, QStringLiteral("CAB"));
    db::Row row = writer.newRow();
    const db::Params keyParams{key.sRuc, key.periodo, key.formulario};
    db::Query q = db.query(QStringLiteral("SELECT * FROM CAB WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 "
                                          "AND PERIODO = ? AND FORMULARIO = ?"),
                           keyParams);
    // An existing header, a placeholder one included, is rewritten in place.
    const bool existing = q.next();
    if (existing) {
        row.load(q);
    } else {
        row.set(QStringLiteral("Doc_id_d"), key.sRuc);
        row.set(QStringLiteral("TIP_DOC_D"), 6);
        row.set(QStringLiteral("periodo"), key.periodo);
        row.set(QStringLiteral("Formulario"), key.formulario);
    }
    row.set(QStringLiteral("fec_pro"), todayText(SystemClock()));

    // The amount to pay, a whole number without separators; "" when boxes
    // 180 and 181 are both empty.
    const QString owed = form.SaldoDeudaTrib();
    const QString debt =
        owed.isEmpty() ? QString() : vb::Format(owed, QStringLiteral("###########0"));
    const PaymentState& payment = form.payment();
    if (payment.TipoPago == u"C") {
        row.set(QStringLiteral("bcolibrad"), payment.CodBanco);
        row.set(QStringLiteral("nrocheque"), payment.NumCheque);
        row.set(QStringLiteral("cheque"), debt);
        row.set(QStringLiteral("Efectivo"), kBlank);
    } else {
        row.set(QStringLiteral("bcolibrad"), kBlank);
        row.set(QStringLiteral("nrocheque"), kBlank);
        row.set(QStringLiteral("cheque"), kBlank);
        row.set(QStringLiteral("Efectivo"), vb::Trim(debt).isEmpty() ? kBlank : debt);
    }

    // The silent check reads the stored boxes as they were before this save:
    // the box rows are rewritten after the header.
    const bool complete = FrmQZNValidation(form).DeclaracionCompleta();
    row.set(QStringLiteral("estado"), complete ? 0 : 9);
    form.giEstadoDecl = complete ? 1 : 3;

    row.set(QStringLiteral("rectifica"), rectificationIndicator(form));
    row.set(QStringLiteral("cNumero"), fCalculaCNumero(row, 5));
    if (existing) {
        writer.update(row, {QStringLiteral("DOC_ID_D"), QStringLiteral("TIP_DOC_D"),
                            QStringLiteral("PERIODO"), QStringLiteral("FORMULARIO")});
    } else {
        writer.insert(row);
    }
}

} // namespace kvr
