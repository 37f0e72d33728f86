// Payments on account and credits from the payment rows.
#include "box_values.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"

#include <QStringList>
#include <cmath>

namespace kvr {

using boxes::read;

namespace {

// Which payment rows feed a payment box: the kind of row, the months read
// (1 to 12 are the months of the period year, 13 to 16 January to April of
// 2007), the amount columns added up per month, and whether a box without any
// row shows "(0)" or stays empty.
struct PaymentRows {
    QString kind;
    int firstMonth;
    int lastMonth;
    QStringList columns;
    bool alwaysWritten;
};

const PaymentRows& monthlyPayments() {
    static const PaymentRows rows{QStringLiteral("4"),
                                  1,
                                  16,
                                  {QStringLiteral("saluti"), QStringLiteral("compen"),
                                   QStringLiteral("otrcre"), QStringLiteral("pago_r"),
                                   QStringLiteral("pago_iean"), QStringLiteral("pago_iean_r")},
                                  true};
    return rows;
}

const PaymentRows& itanPayments() {
    static const PaymentRows rows{QStringLiteral("9"), 4, 16, {QStringLiteral("saluti")}, false};
    return rows;
}

const PaymentRows& retentions() {
    static const PaymentRows rows{QStringLiteral("8"), 1, 12, {QStringLiteral("saluti")}, false};
    return rows;
}

const PaymentRows& paymentsCreditedAgainstItan() {
    static const PaymentRows rows{QStringLiteral("7"), 4, 12, {QStringLiteral("saluti")}, false};
    return rows;
}

// Adds up the month rows of one kind in TMPACTA and writes the total into the
// box, in parentheses; a negative total shows as (0).
void writePaymentTotal(db::Database* db, BoxStore& store, const QString& periodo, int box,
                       const PaymentRows& rows) {
    if (!db) {
        return;
    }
    double total = 0;
    bool found = false;
    for (int number = rows.firstMonth; number <= rows.lastMonth; ++number) {
        // The four months after December always belong to 2007.
        const QString year = number > 12 ? QStringLiteral("2007") : periodo;
        const int month = number > 12 ? number - 12 : number;
        const QString perPag = year + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        db::Query q =
            db->query(QStringLiteral("SELECT * FROM TMPACTA WHERE PER_PAG=? AND TIPO_ASIST=?"),
                      {perPag, rows.kind});
        if (!q.next()) {
            continue;
        }
        found = true;
        for (const QString& column : rows.columns) {
            // A Null amount reads as the empty text, that is 0.
            total += read(q.text(column));
        }
    }
    if (total < 0) {
        total = 0;
    }
    store.setText(box, found || rows.alwaysWritten ? boxes::format(total, boxes::FP) : QString());
}

} // namespace

void FrmQZNModel::Calcular504() {
    const bool mining = hasIndustry(ctl::OptMineria);
    const bool hydrocarbons = hasIndustry(ctl::OptHidrocarburos);
    QString base;
    if (hydrocarbons) {
        base = controls_.text(ctl::txtTotalHidrocar);
    } else if (mining) {
        return; // a mining return keeps its box 504 as it is
    } else {
        base = boxes_.text(113);
    }
    static const int credits[] = {123, 125, 136, 134, 126};
    if (base.isEmpty() && boxes_.allEmpty(credits)) {
        boxes_.setText(504, QString());
        return;
    }
    double result = std::fabs(read(base));
    for (const int n : credits) {
        result -= std::fabs(read(boxes_.text(n)));
    }
    boxes_.setText(504, result >= 0 ? boxes::format(result, boxes::F1) : QStringLiteral("0"));
}

void FrmQZNModel::Calcular126(int casilla) {
    writePaymentTotal(services_.db, boxes_, services_.periodo, casilla,
                      paymentsCreditedAgainstItan());
}

void FrmQZNModel::Calcular128(int casilla) {
    writePaymentTotal(services_.db, boxes_, services_.periodo, casilla, monthlyPayments());
}

void FrmQZNModel::Calcular130(int casilla) {
    writePaymentTotal(services_.db, boxes_, services_.periodo, casilla, retentions());
}

void FrmQZNModel::Calcular131(int casilla) {
    writePaymentTotal(services_.db, boxes_, services_.periodo, casilla, itanPayments());
}

} // namespace kvr
