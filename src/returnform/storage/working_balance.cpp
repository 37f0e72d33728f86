// The working trial balance of the return being opened: the whole chart of
// accounts (but account 891) with the stored amounts merged by account code,
// its column totals and the result of the year (boxes 240 to 243).
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "vb_number.h"
#include "working_copies.h"

#include <array>
#include <cmath>

namespace kvr {

namespace {

// The fourteen amount columns, in their order.
const std::array<const char*, 14> kAmounts{
    "saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h", "suma_mayor_d",
    "suma_mayor_h", "saldo_deudor", "saldo_acreed", "tran_cance_d", "tran_cance_h",
    "cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};

} // namespace

void pInicializaBalance(db::Database& db) {
    db.execute(QStringLiteral("DELETE FROM TMPFMBWBALANCE"));
    db.execute(QStringLiteral("INSERT INTO TMPFMBWBALANCE (codigo, descrip) "
                              "SELECT codigo, substr(trim(descrip), 1, 80) FROM FMBWBALCUEN "
                              "WHERE codigo <> '891' ORDER BY codigo"));
}

void seedWorkingBalance(db::Database& db, const WorkingCopyKey& key) {
    const QString ruc = keyRuc(key.ruc);
    if (ruc.isEmpty()) {
        pInicializaBalance(db);
        return;
    }
    db.execute(QStringLiteral("DELETE FROM TMPFMBWBALANCE"));
    QStringList columns;
    QStringList amounts;
    for (const char* column : kAmounts) {
        columns << QString::fromLatin1(column);
        amounts << QStringLiteral("s.") + QString::fromLatin1(column);
    }
    // An account takes the amounts stored under exactly its code (the key
    // finds it, the binary comparison makes it exact); an account stored for
    // the return that the chart no longer has is left out.
    QString stored =
        QStringLiteral("%1 AS s ON s.TIP_DOC_D = 6 AND s.DOC_ID_D = ? "
                       "AND s.PERIODO = ? AND s.FORMULARIO = ? ")
            .arg(key.historico ? QStringLiteral("HFMBWBALANCE") : QStringLiteral("FMBWBALANCE"));
    db::Params params{ruc, key.periodo, key.formulario};
    if (key.historico) {
        stored += QStringLiteral("AND s.CORREL = ? ");
        params.push_back(key.correl);
    }
    stored += QStringLiteral("AND s.codigo = c.codigo AND s.codigo = c.codigo COLLATE BINARY");
    db.execute(
        QStringLiteral("INSERT INTO TMPFMBWBALANCE (codigo, descrip, %1) "
                       "SELECT c.codigo, substr(trim(c.descrip), 1, 80), %2 "
                       "FROM FMBWBALCUEN AS c LEFT JOIN %3 "
                       "WHERE c.codigo <> '891' ORDER BY c.codigo")
            .arg(columns.join(QStringLiteral(", ")), amounts.join(QStringLiteral(", ")), stored),
        params);
}

void pMuestraTotalesBalance(FrmQZNModel& form, db::Database& db) {
    QStringList sums;
    for (const char* column : kAmounts) {
        sums << QStringLiteral("sum(val(ifnull(%1, '')))").arg(QString::fromLatin1(column));
    }
    db::Query q = db.query(QStringLiteral("SELECT %1 FROM TMPFMBWBALANCE").arg(sums.join(", ")));
    if (!q.next()) {
        return;
    }
    // Each total is the sum of the leading numbers of its column; without any
    // account every total is empty.
    QueryTableModel& list = form.list(ctl::grdBalanceAPP);
    list.setFooter(list.columnIndex(QStringLiteral("descrip")), QStringLiteral("Sub-Totales"));
    std::array<std::optional<double>, 14> totals;
    for (std::size_t k = 0; k < kAmounts.size(); ++k) {
        const QVariant total = q.value(static_cast<int>(k));
        if (!total.isNull()) {
            totals[k] = total.toDouble();
        }
        list.setFooter(list.columnIndex(QString::fromLatin1(kAmounts[k])),
                       totals[k] ? vb::CStr(*totals[k]) : QString());
    }
    BoxStore& boxes = form.boxes();
    const auto& s11 = totals[10];
    const auto& s12 = totals[11];
    const auto& s13 = totals[12];
    const auto& s14 = totals[13];
    if (!s11 || !s12 || !s13 || !s14) {
        for (const int n : {240, 241, 242, 243}) {
            boxes.setText(n, QString());
        }
        return;
    }
    // A surplus of the asset column shows under "Pasivo", of the liability
    // column under "Activo"; losses beyond gains under "Ganancias", gains
    // beyond losses under "Pérdidas".
    const QString zero = QStringLiteral("0");
    const QString balance = vb::CStr(std::fabs(*s12 - *s11));
    if (*s11 > *s12) {
        boxes.setText(240, zero);
        boxes.setText(241, balance);
    } else {
        boxes.setText(240, balance);
        boxes.setText(241, zero);
    }
    if (*s13 > *s14) {
        boxes.setText(242, zero);
        boxes.setText(243, vb::CStr(std::fabs(*s13 - *s14)));
    } else {
        boxes.setText(242, vb::CStr(std::fabs(*s14 - *s13)));
        boxes.setText(243, zero);
    }
}

} // namespace kvr
