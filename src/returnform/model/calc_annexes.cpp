// Annex-fed boxes: additions, deductions, loss carry-forward, fixed-asset schedules.
#include "box_values.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "vb_number.h"
#include "vb_text.h"

#include <array>
#include <map>

namespace kvr {

using boxes::read;

namespace {

// The amount of a stored row as a whole number; an empty amount is 0.
double storedAmount(const QString& valor) {
    return read(valor);
}

int storedBoxNumber(const QString& casilla) {
    return static_cast<int>(vb::Val(casilla));
}

// The closing balances of one fixed-asset schedule by asset class (1 to 9):
// the movement of the assets or of their depreciation, for one box. Returns
// false when the schedule has no row for the box.
bool scheduleTotal(db::Database& db, const FrmQZNModel& form, const QString& table,
                   const QString& casilla, double& total) {
    auto [sql, params] =
        form.rowsOfReturn(QStringLiteral("ClaseAct, SaldoFin"), table, vb::Trim(form.sRuc));
    sql += QStringLiteral(" AND CASILLA=? ORDER BY CLASEACT");
    params.push_back(casilla);
    db::Query q = db.query(sql, params);
    std::array<double, 10> byClass{};
    bool found = false;
    while (q.next()) {
        const double cls = vb::Val(q.text(0));
        if (cls < 1 || cls > 9 || cls != static_cast<int>(cls)) {
            continue; // the schedules only write the classes 1 to 9
        }
        found = true;
        byClass[static_cast<std::size_t>(cls)] = read(q.text(1));
    }
    total = 0;
    for (const double amount : byClass) {
        total += amount;
    }
    return found;
}

} // namespace

FrmQZNModel::StoredBoxRows FrmQZNModel::storedBoxRange(int first, int last) {
    if (storedRanges_) {
        const auto kept = storedRanges_->find({first, last});
        if (kept != storedRanges_->end()) {
            return kept->second;
        }
    }
    auto [sql, params] =
        rowsOfReturn(QStringLiteral("Casilla, i_valor"), QStringLiteral("DET"), vb::Trim(sRuc));
    sql += QStringLiteral(" AND VAL(CASILLA) >= ? AND VAL(CASILLA) <= ?");
    params.push_back(first);
    params.push_back(last);
    if (first >= 100 && last <= 999) {
        // A box number is stored in at most three characters, so one that
        // reads between two three-digit numbers is written with its three
        // digits: the same rows, found through the key instead of read one by one.
        sql += QStringLiteral(" AND CASILLA >= ? AND CASILLA <= ?");
        params.push_back(QString::number(first));
        params.push_back(QString::number(last));
    }
    sql += QStringLiteral(" ORDER BY CASILLA");
    StoredBoxRows found;
    db::Query q = services_.db->query(sql, params);
    while (q.next()) {
        found.emplace_back(q.text(0), q.text(1));
    }
    if (storedRanges_) {
        storedRanges_->emplace(std::make_pair(first, last), found);
    }
    return found;
}

void FrmQZNModel::Calcular103105(const QString& casilla) {
    int box = 0;
    int first = 0;
    int last = 0;
    if (casilla == u"103") {
        box = 103;
        first = 520;
        last = 546;
    } else if (casilla == u"105") {
        box = 105;
        first = 547;
        last = 554;
    } else {
        return;
    }
    if (!services_.db) {
        return;
    }
    // One slot per line of the assistant; a later row of the same box replaces an earlier one.
    std::map<int, double> lines;
    for (const auto& [number, amount] : storedBoxRange(first, last)) {
        lines[storedBoxNumber(number) - first + 1] = storedAmount(amount);
    }
    if (lines.empty()) {
        boxes_.setText(box, QString());
        return;
    }
    double sum = 0;
    for (const auto& slot : lines) {
        sum += slot.second;
    }
    boxes_.setText(box, boxes::format(sum, boxes::F1));
}

void FrmQZNModel::Calcular108(const QString& casilla) {
    if (casilla != u"108" || !services_.db) {
        return;
    }
    // Slots 1 to 4: the balances of earlier losses (881-884); 5 to 8: the
    // parts of them compensated in this return (885-888).
    std::array<double, 9> lines{};
    std::array<bool, 5> hasBalance{};
    for (const auto& [number, stored] : storedBoxRange(881, 888)) {
        const int n = storedBoxNumber(number);
        const double amount = storedAmount(stored);
        lines[static_cast<std::size_t>(n - 880)] = amount;
        if (n <= 884 && amount != 0) {
            hasBalance[static_cast<std::size_t>(n - 880)] = true;
        }
    }
    bHaySaldo881 = hasBalance[1];
    bHaySaldo882 = hasBalance[2];
    bHaySaldo883 = hasBalance[3];
    bHaySaldo884 = hasBalance[4];
    const double compensated = lines[5] + lines[6] + lines[7] + lines[8];
    const double balance = lines[1] + lines[2] + lines[3] + lines[4];
    boxes_.setText(108, boxes::format(compensated, boxes::FP));
    static const QString plain = QStringLiteral("###########0");
    controls_.text(ctl::TxtTotalSaldo) = boxes::format(balance, plain);
    controls_.text(ctl::TxtCasilla884) = boxes::format(lines[4], plain);
}

void FrmQZNModel::Calcular317417(const QString& casilla) {
    if (casilla != u"317" || !services_.db) {
        return;
    }
    double total = 0;
    const bool found =
        scheduleTotal(*services_.db, *this, QStringLiteral("FMBWMOV_IME"), casilla, total);
    boxes_.setText(317,
                   found ? boxes::format(total, QStringLiteral("######,###,###,##0")) : QString());
}

void FrmQZNModel::Calcular328428(const QString& casilla) {
    if (casilla != u"328" || !services_.db) {
        return;
    }
    double total = 0;
    const bool found =
        scheduleTotal(*services_.db, *this, QStringLiteral("FMBWMOVDA_IME"), casilla, total);
    boxes_.setText(328, found ? boxes::format(total, boxes::FP) : QString());
}

} // namespace kvr
