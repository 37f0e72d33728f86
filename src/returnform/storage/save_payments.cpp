// The payments on account of a saved return (ACTA): the working rows stamped
// with their adjustment factor, the stored rows replaced by them, and box 284
// with the sum of the monthly advance payments.
#include "db_row.h"
#include "frm_qzn_model.h"
#include "row_control_code.h"
#include "save_steps.h"
#include "stored_boxes.h"
#include "vb_number.h"

#include <cmath>

namespace kvr {

namespace {

// The sixteen payment periods, January 2006 to April 2007, and their factor:
// 1 for the first fifteen, 0 for April 2007.
void stampFactors(db::Database& db) {
    for (int i = 1; i <= 16; ++i) {
        const QString period = i <= 12
                                   ? QStringLiteral("2006%1").arg(i, 2, 10, QLatin1Char('0'))
                                   : QStringLiteral("2007%1").arg(i - 12, 2, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("UPDATE TMPACTA SET factor = ? WHERE PER_PAG = ?"),
                   {i <= 15 ? 1.0 : 0.0, period});
    }
}

} // namespace

void writePaymentsOnAccount(FrmQZNModel& form, db::Database& db, const SaveKey& key) {
    stampFactors(db);
    db.execute(QStringLiteral("DELETE FROM ACTA WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? "
                              "AND PERIODO = ? AND FORMULARIO = ?"),
               {key.workingRuc, key.periodo, key.formulario});
    qint64 monthlyPayments = 0;
    if (form.coversIncomeTax()) {
        db::RowWriter writer(db, QStringLiteral("ACTA"));
        db::Query working = db.query(QStringLiteral(
            "SELECT per_pag, tipo_asist, saluti, compen, otrcre, pago_r, pago_iean, pago_iean_r, "
            "factor FROM TMPACTA ORDER BY per_pag, tipo_asist"));
        while (working.next()) {
            // The stored rows of the return were deleted above, so each
            // working row (one per period and kind) becomes a new row.
            db::Row row = writer.newRow();
            row.set(QStringLiteral("TIP_DOC_D"), 6);
            row.set(QStringLiteral("Doc_id_d"), key.workingRuc);
            row.set(QStringLiteral("periodo"), key.periodo);
            row.set(QStringLiteral("Formulario"), key.formulario);
            for (const char* column : {"per_pag", "tipo_asist", "saluti", "compen", "otrcre",
                                       "pago_r", "pago_iean", "pago_iean_r", "factor"}) {
                const QString name = QString::fromLatin1(column);
                row.set(name, working.value(name));
            }
            // k = 5, as for the header, although the key has six columns.
            row.set(QStringLiteral("cNumero"), fCalculaCNumero(row, 5));
            writer.insert(row);
            if (working.text(QStringLiteral("tipo_asist")) == u"4") {
                // Each addition is rounded to a whole number, halves to even.
                monthlyPayments = static_cast<qint64>(
                    std::nearbyint(static_cast<double>(monthlyPayments) +
                                   vb::Val(working.text(QStringLiteral("pago_iean_r")))));
            }
        }
    }
    GrabaCasilla(form, QStringLiteral("284"), QString::number(monthlyPayments), key.sRuc,
                 key.periodo);
}

} // namespace kvr
