// The working trial balance of the return being opened: the whole chart of
// accounts (but account 891) with the stored amounts merged by account code,
// its column totals and the result of the year (boxes 240 to 243).
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "vb_number.h"
#include "working_copies.h"

#include <array>
#include <cmath>
#include <optional>

namespace kvr {

namespace {

// The fourteen amount columns, in their order.
const std::array<const char*, 14> kAmounts{
    "saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h", "suma_mayor_d",
    "suma_mayor_h", "saldo_deudor", "saldo_acreed", "tran_cance_d", "tran_cance_h",
    "cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};

// Boxes 240 to 243 from the totals of the four result columns (all empty when
// any total is). A surplus of the asset column shows under "Pasivo", of the
// liability column under "Activo"; losses beyond gains under "Ganancias",
// gains beyond losses under "Pérdidas".
ResultOfTheYear resultOfTheYear(const std::optional<double>& s11, const std::optional<double>& s12,
                                const std::optional<double>& s13,
                                const std::optional<double>& s14) {
    if (!s11 || !s12 || !s13 || !s14) {
        return {};
    }
    const QString zero = QStringLiteral("0");
    const QString balance = vb::CStr(std::fabs(*s12 - *s11));
    const QString nature = vb::CStr(std::fabs(*s14 - *s13));
    ResultOfTheYear result;
    result[0] = *s11 > *s12 ? zero : balance;
    result[1] = *s11 > *s12 ? balance : zero;
    result[2] = *s13 > *s14 ? zero : nature;
    result[3] = *s13 > *s14 ? nature : zero;
    return result;
}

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
    const ResultOfTheYear result = resultOfTheYear(totals[10], totals[11], totals[12], totals[13]);
    for (std::size_t i = 0; i < result.size(); ++i) {
        form.boxes().setText(kFirstResultOfTheYearBox + static_cast<int>(i), result[i]);
    }
}

ResultOfTheYear resultOfAnEmptyTrialBalance(db::Database& db) {
    // Every account of the chart (but 891) without amounts: each total is 0,
    // or empty when the chart has no account.
    const bool anyAccount =
        db.scalar(QStringLiteral("SELECT count(*) FROM FMBWBALCUEN WHERE codigo <> '891'"))
            .toInt() > 0;
    const std::optional<double> total = anyAccount ? std::optional<double>(0) : std::nullopt;
    return resultOfTheYear(total, total, total, total);
}

} // namespace kvr
