// Trial-balance totals and the enabling of the debt boxes.
#include "frm_qzn_model.h"
#include "vb_number.h"

#include <array>

namespace kvr {

namespace {

// The fourteen amount columns of the working trial balance, in their order:
// the pairs debit/credit, debtor/creditor, assets/liabilities, losses/gains.
const std::array<QString, 14>& amountColumns() {
    static const std::array<QString, 14> columns{
        QStringLiteral("saldos_ini_d"), QStringLiteral("saldos_ini_h"),
        QStringLiteral("mov_ejerci_d"), QStringLiteral("mov_ejerci_h"),
        QStringLiteral("suma_mayor_d"), QStringLiteral("suma_mayor_h"),
        QStringLiteral("saldo_deudor"), QStringLiteral("saldo_acreed"),
        QStringLiteral("tran_cance_d"), QStringLiteral("tran_cance_h"),
        QStringLiteral("cuenta_bal_a"), QStringLiteral("cuenta_bal_p"),
        QStringLiteral("result_nat_p"), QStringLiteral("result_nat_g")};
    return columns;
}

} // namespace

bool FrmQZNModel::ExisteBalance() {
    if (!services_.db) {
        return false;
    }
    // Only the opening balances, the movements and the transfers count; a
    // "0" counts as data, a Null does not.
    static const std::array<QString, 6> tested{
        QStringLiteral("saldos_ini_d"), QStringLiteral("saldos_ini_h"),
        QStringLiteral("mov_ejerci_d"), QStringLiteral("mov_ejerci_h"),
        QStringLiteral("tran_cance_d"), QStringLiteral("tran_cance_h")};
    db::Query q =
        services_.db->query(QStringLiteral("SELECT * FROM TMPFMBWBALANCE ORDER BY rowid"));
    while (q.next()) {
        for (const QString& column : tested) {
            if (!q.text(column).isEmpty()) {
                return true;
            }
        }
    }
    return false;
}

void FrmQZNModel::TotalizaBalance() {
    std::array<vb::Currency, 14> totals{};
    // The totals are stored whatever happens, so that a failing read leaves
    // the sums added so far.
    struct Store {
        FrmQZNModel& form;
        const std::array<vb::Currency, 14>& totals;
        ~Store() {
            for (std::size_t k = 0; k < totals.size(); ++k) {
                form.cyTotalBalance(static_cast<int>(k) + 1) = totals[k].toText();
            }
        }
    } store{*this, totals};
    if (!services_.db) {
        return;
    }
    db::Query q =
        services_.db->query(QStringLiteral("SELECT * FROM TMPFMBWBALANCE ORDER BY rowid"));
    while (q.next()) {
        for (std::size_t k = 0; k < totals.size(); ++k) {
            // The leading number of the text: "1,500" counts 1, Null and "" count 0.
            totals[k] = totals[k] + vb::Currency::fromDouble(vb::Val(q.text(amountColumns()[k])));
        }
    }
}

void FrmQZNModel::HabilitaDeuda(bool habilitar) {
    static const int payable[] = {144, 180, 141, 145};
    if (habilitar) {
        for (const int n : payable) {
            boxes_.open(n);
        }
        return;
    }
    for (const int n : {137, 138, 139}) {
        boxes_.close(n, false);
    }
    boxes_.setText(505, QString());
    boxes_.setText(180, QStringLiteral("0"));
    for (const int n : payable) {
        boxes_.close(n, false);
    }
}

} // namespace kvr
