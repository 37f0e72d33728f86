#include "order_number.h"

#include "box_row.h"
#include "command.h"
#include "return_control_names.h"
#include "session.h"
#include "vb_number.h"
#include "vb_text.h"
#include "working_copies.h"

namespace kvr {

namespace {

const QString kNotThisReturn =
    QStringLiteral("Número de Orden Ingresado No corresponde a la declaración enviada.");
const QString kRegistered = QStringLiteral("El número de orden fue registrado satisfactoriamente.");
const QString kNoHeader = QStringLiteral("No se encontró la cabecera de la declaración enviada; "
                                         "el número de orden no fue registrado.");

// The key of a sent copy in the history tables, bound in this order: the
// RUC, the period, the form and the correlative.
const QString kSentCopyKey = QStringLiteral(
    " WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ? AND CORREL = ?");

// The RUC of the return shown: the taxpayer list's for a new return, the
// identification field's otherwise ("" when it is not a taxpayer number).
QString workingRuc(const FrmQZNModel& form) {
    const ControlRegistry& controls = form.controls();
    const QString text = form.iAccion == 0 ? vb::Left(controls.combo(ctl::CmbRuc).text(), 11)
                                           : controls.field(ctl::txtNumRUC).text;
    return keyRuc(text);
}

// Gives box 806 of the sent copy `check`; a new row is of kind "01" and state 0.
void storeOrderCheck(BoxRow& box, const QString& check) {
    box.write({{QStringLiteral("i_valor"), check}},
              {{QStringLiteral("idcasilla"), QStringLiteral("01")}, {QStringLiteral("estado"), 0}});
}

// Box 806 of the sent copy: added, given its new value (and a control code
// that covers it) or removed when the second part is now empty.
void writeOrderCheckBox(BoxRow& box, const QString& check) {
    if (check.isEmpty()) {
        if (box.stored()) {
            box.remove();
        }
        return;
    }
    if (box.stored() && vb::Trim(box.row().value(QStringLiteral("i_valor")).toString()) == check) {
        return;
    }
    storeOrderCheck(box, check);
}

} // namespace

void insertOrderCheckBox(db::Database& db, const QString& ruc, const QString& periodo,
                         const QString& formulario, const QString& correl, const QString& check) {
    BoxRow box(db, {ruc, periodo, formulario, correl, kOrderCheckBox});
    storeOrderCheck(box, check);
}

bool registerOrderNumber(FrmQZNModel& form) {
    const FrmQZNModel::Services& s = form.services();
    const ControlRegistry& controls = form.controls();
    const QString order = vb::Trim(controls.field(ctl::TxtNumOrdenE[0]).text);
    const QString check = vb::Trim(controls.field(ctl::TxtNumOrdenE[1]).text);

    form.busyPointer = true;
    if (!s.util->ValidaNumOrden(form.sNumControl, order, check)) {
        s.messages->inform(kNotThisReturn, form.caption, Icon::Information);
        form.busyPointer = false;
        return false;
    }

    const QString ruc = workingRuc(form);
    const db::Params key{ruc, s.periodo, s.formulario, form.sCorrel};
    bool headerFound = false;
    const bool written = runCommand(*s.db, *s.messages, form.caption, [&] {
        db::Database& db = *s.db;
        headerFound =
            !ruc.isEmpty() &&
            db.scalar(QStringLiteral("SELECT count(*) FROM HCAB") + kSentCopyKey, key).toInt() > 0;
        // Without the copy's header the number would be recorded nowhere.
        if (!headerFound) {
            return;
        }
        // The number as a number, from its leading digits; none is Null.
        const double norden = vb::Val(order);
        db.execute(QStringLiteral("UPDATE HCAB SET NORDEN = ?") + kSentCopyKey,
                   {norden == 0 ? QVariant() : QVariant(norden), ruc, s.periodo, s.formulario,
                    form.sCorrel});
        BoxRow box(db, {ruc, s.periodo, s.formulario, form.sCorrel, kOrderCheckBox});
        writeOrderCheckBox(box, check);
    });
    form.busyPointer = false;
    if (!written) {
        return false;
    }
    if (!headerFound) {
        s.messages->critical(kNoHeader, form.caption);
        return false;
    }
    s.messages->inform(kRegistered, QStringLiteral("Mensaje"), Icon::Exclamation);
    if (s.exchange) {
        s.exchange->gsUbigeo.clear();
    }
    form.closeRequested = true;
    return true;
}

} // namespace kvr
