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

// The rows of the return in one of its tables: the working or final table,
// or its history twin (`historyTable`) for the copy shown in history mode.
struct ReturnRows {
    QString sql;
    db::Params params;
};

ReturnRows returnRows(const FrmQZNModel& form, const QString& table, const QString& historyTable) {
    const FrmQZNModel::Services& s = form.services();
    ReturnRows rows{QStringLiteral("SELECT * FROM %1 WHERE DOC_ID_D=? AND TIP_DOC_D=6"
                                   " AND PERIODO=? AND FORMULARIO=?")
                        .arg(form.bHistorico ? historyTable : table),
                    {vb::Trim(form.sRuc), s.periodo, s.formulario}};
    if (form.bHistorico) {
        rows.sql += QStringLiteral(" AND Correl=?");
        rows.params.push_back(form.sCorrel);
    }
    return rows;
}

// The stored box rows of the return between two box numbers, in box order.
db::Query storedBoxes(db::Database& db, const FrmQZNModel& form, int first, int last) {
    ReturnRows rows = returnRows(form, QStringLiteral("DET"), QStringLiteral("HDET"));
    rows.sql += QStringLiteral(" AND VAL(CASILLA) >= ? AND VAL(CASILLA) <= ?");
    rows.params.push_back(first);
    rows.params.push_back(last);
    if (first >= 100 && last <= 999) {
        // A box number is stored in at most three characters, so one that
        // reads between two three-digit numbers is written with its three
        // digits: the same rows, found through the key instead of read one by one.
        rows.sql += QStringLiteral(" AND CASILLA >= ? AND CASILLA <= ?");
        rows.params.push_back(QString::number(first));
        rows.params.push_back(QString::number(last));
    }
    rows.sql += QStringLiteral(" ORDER BY CASILLA");
    return db.query(rows.sql, rows.params);
}

// The amount of a stored row as a whole number; an empty amount is 0.
double storedAmount(const db::Query& q) {
    return read(q.text(QStringLiteral("i_valor")));
}

int storedBoxNumber(const db::Query& q) {
    return static_cast<int>(vb::Val(q.text(QStringLiteral("Casilla"))));
}

// The closing balances of one fixed-asset schedule by asset class (1 to 9):
// the movement of the assets or of their depreciation, for one box. Returns
// false when the schedule has no row for the box.
bool scheduleTotal(db::Database& db, const FrmQZNModel& form, const QString& table,
                   const QString& casilla, double& total) {
    ReturnRows rows = returnRows(form, table, QStringLiteral("H") + table);
    rows.sql += QStringLiteral(" AND CASILLA=? ORDER BY CLASEACT");
    rows.params.push_back(casilla);
    db::Query q = db.query(rows.sql, rows.params);
    std::array<double, 10> byClass{};
    bool found = false;
    while (q.next()) {
        const double cls = vb::Val(q.text(QStringLiteral("ClaseAct")));
        if (cls < 1 || cls > 9 || cls != static_cast<int>(cls)) {
            continue; // the schedules only write the classes 1 to 9
        }
        found = true;
        byClass[static_cast<std::size_t>(cls)] = read(q.text(QStringLiteral("SaldoFin")));
    }
    total = 0;
    for (const double amount : byClass) {
        total += amount;
    }
    return found;
}

} // namespace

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
    db::Query q = storedBoxes(*services_.db, *this, first, last);
    while (q.next()) {
        lines[storedBoxNumber(q) - first + 1] = storedAmount(q);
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
    db::Query q = storedBoxes(*services_.db, *this, 881, 888);
    while (q.next()) {
        const int n = storedBoxNumber(q);
        const double amount = storedAmount(q);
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
