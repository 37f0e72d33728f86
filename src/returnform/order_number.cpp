#include "order_number.h"

#include "command.h"
#include "db_row.h"
#include "row_control_code.h"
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

// The row control code of a history box row covers its key, correlative,
// box and value.
constexpr int kHistoryBoxK = 7;

// The RUC of the return shown: the taxpayer list's for a new return, the
// identification field's otherwise ("" when it is not a taxpayer number).
QString workingRuc(const FrmQZNModel& form) {
    const ControlRegistry& controls = form.controls();
    const QString text = form.iAccion == 0
                             ? vb::Left(controls.combo(QStringLiteral("CmbRuc")).text(), 11)
                             : controls.field(QStringLiteral("txtNumRUC")).text;
    return keyRuc(text);
}

// Box 806 of the sent copy: added, given its new value (and a control code
// that covers it) or removed when the second part is now empty.
void writeOrderCheckBox(db::Database& db, const db::Params& key, const QString& ruc,
                        const FrmQZNModel::Services& s, const QString& correl,
                        const QString& check) {
    db::Params boxKey = key;
    boxKey.push_back(kOrderCheckBox);
    db::RowWriter writer(db, QStringLiteral("HDET"));
    db::Row row = writer.newRow();
    db::Query q = db.query(QStringLiteral("SELECT * FROM HDET") + kSentCopyKey +
                               QStringLiteral(" AND CASILLA = ?"),
                           boxKey);
    const bool existing = q.next();
    if (existing) {
        row.load(q);
    }
    if (check.isEmpty()) {
        if (existing) {
            db.execute(QStringLiteral("DELETE FROM HDET") + kSentCopyKey +
                           QStringLiteral(" AND CASILLA = ?"),
                       boxKey);
        }
        return;
    }
    if (existing) {
        if (vb::Trim(row.value(QStringLiteral("i_valor")).toString()) == check) {
            return;
        }
        row.set(QStringLiteral("i_valor"), check);
        row.set(QStringLiteral("cNumero"), fCalculaCNumero(row, kHistoryBoxK));
        writer.update(row, {QStringLiteral("DOC_ID_D"), QStringLiteral("TIP_DOC_D"),
                            QStringLiteral("PERIODO"), QStringLiteral("FORMULARIO"),
                            QStringLiteral("Correl"), QStringLiteral("Casilla")});
        return;
    }
    insertOrderCheckBox(db, ruc, s.periodo, s.formulario, correl, check);
}

} // namespace

void insertOrderCheckBox(db::Database& db, const QString& ruc, const QString& periodo,
                         const QString& formulario, const QString& correl, const QString& check) {
    db::RowWriter writer(db, QStringLiteral("HDET"));
    db::Row row = writer.newRow();
    row.set(QStringLiteral("TIP_DOC_D"), 6);
    row.set(QStringLiteral("DOC_ID_D"), ruc);
    row.set(QStringLiteral("PERIODO"), periodo);
    row.set(QStringLiteral("FORMULARIO"), formulario);
    row.set(QStringLiteral("Correl"), correl);
    row.set(QStringLiteral("Casilla"), kOrderCheckBox);
    row.set(QStringLiteral("i_valor"), check);
    row.set(QStringLiteral("idcasilla"), QStringLiteral("01"));
    row.set(QStringLiteral("estado"), 0);
    row.set(QStringLiteral("cNumero"), fCalculaCNumero(row, kHistoryBoxK));
    writer.insert(row);
}

bool registerOrderNumber(FrmQZNModel& form) {
    const FrmQZNModel::Services& s = form.services();
    const ControlRegistry& controls = form.controls();
    const QString order = vb::Trim(controls.field(QStringLiteral("TxtNumOrdenE_0")).text);
    const QString check = vb::Trim(controls.field(QStringLiteral("TxtNumOrdenE_1")).text);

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
        writeOrderCheckBox(db, key, ruc, s, form.sCorrel, check);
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
