// Debt determination: the balance owed or in favour.
#include "box_values.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"

#include <cmath>

namespace kvr {

using boxes::read;

void FrmQZNModel::Calcular506() {
    // A mining return without hydrocarbons takes its subtotal from the mining
    // statements: box 506 keeps its text.
    if (hasIndustry(ctl::OptMineria) && !hasIndustry(ctl::OptHidrocarburos)) {
        return;
    }
    const double subtotal = read(boxes_.text(504)) - std::fabs(read(boxes_.text(127))) -
                            std::fabs(read(boxes_.text(128))) - std::fabs(read(boxes_.text(129))) -
                            std::fabs(read(boxes_.text(130))) - std::fabs(read(boxes_.text(124)));
    boxes_.setText(506, boxes::format(subtotal, boxes::F2));
}

namespace {

// Closes boxes the user may not fill in at this point: first all are
// disabled, then emptied (each emptying runs its change handling), then greyed.
void closeAndEmpty(BoxStore& store, std::initializer_list<int> numbers) {
    for (const int n : numbers) {
        store.box(n).enabled = false;
    }
    for (const int n : numbers) {
        store.setText(n, QString());
    }
    for (const int n : numbers) {
        store.box(n).color = BoxColor::Grey;
    }
}

// Closes box 137, the refund-or-application choice: emptied, disabled, grey.
void closeChoice(BoxStore& store) {
    store.setText(137, QString());
    store.box(137).enabled = false;
    store.box(137).color = BoxColor::Grey;
}

} // namespace

void FrmQZNModel::Calcular505_138y139() {
    // The subtotal and the asset-tax payments as they are on entry.
    QString entry506 = boxes_.text(506);
    QString entry131 = boxes_.text(131);
    if (bCargando) {
        return;
    }

    // Box 144 is open unless the return rectifies another without covering
    // the income tax; boxes 137, 141 and 145 need an explicit "No" to the
    // rectification question or the income tax covered.
    const bool open144 = !rectifiesWithoutIncomeTax();
    const bool openDebtBoxes = answeredNoOrIncomeTaxTicked();

    // Steps 1 to 3 of the ordinary and the stability branches: the pair
    // 138/139 from d = subtotal + asset-tax payments (shown in parentheses,
    // so read negative). Returns the amount owed written into box 139.
    auto pair138And139 = [&](const QString& text506, const QString& text131, bool stability) {
        if (open144) {
            boxes_.open(144);
        }
        const double d = read(text506) + read(text131);
        if (d >= 0) {
            const QString owed = boxes::format(std::fabs(d), boxes::F1);
            boxes_.setText(138, QStringLiteral("0"));
            boxes_.setText(139, owed);
            if (openDebtBoxes) {
                boxes_.open(141);
                boxes_.open(145);
            }
            return owed;
        }
        QString favour = boxes::format(std::fabs(d), boxes::FP);
        if (stability) {
            const QString choice = boxes_.text(137);
            if (choice == u"1") {
                favour = boxes::format(std::fabs(read(boxes_.text(131))) +
                                           std::fabs(read(boxes_.text(506))),
                                       boxes::FP4);
            } else if (choice == u"2") {
                favour = boxes_.text(506);
            }
        }
        boxes_.setText(138, favour);
        boxes_.setText(139, QStringLiteral("0"));
        closeAndEmpty(boxes_, {141, 145});
        return QStringLiteral("0");
    };

    auto ordinaryBranch = [&](const QString& text506, const QString& text131) {
        const QString owed = pair138And139(text506, text131, false);
        // The refund-or-application choice only matters for a balance in favour.
        if (boxes::rawSign(boxes_.text(139)) > 0 ||
            (boxes_.text(138) == u"0" && boxes_.text(139) == u"0")) {
            closeChoice(boxes_);
            return owed;
        }
        if (openDebtBoxes) {
            boxes_.open(137);
        }
        box138FromChoice();
        return owed;
    };

    auto miningBranch = [&] {
        if (sCasilla137 == u"1" || sCasilla137 == u"2") {
            boxes_.setText(137, sCasilla137);
        }
        if (openDebtBoxes) {
            boxes_.open(137);
        }
        const QString& favour = controls_.text(ctl::txtSaldoFavorContrib);
        if (sCasilla137 == u"1") {
            boxes_.setText(138, boxes::format(read(favour), boxes::FM));
        } else if (sCasilla137 == u"2") {
            const double itan = read(controls_.text(ctl::txtTotalSaldoItanNoAplicado));
            boxes_.setText(138, boxes::format(read(favour) + itan, boxes::FM));
        } else if (!favour.isEmpty()) {
            boxes_.setText(138, boxes::format(read(favour), boxes::FM));
        }
        const QString owed =
            boxes::format(read(controls_.text(ctl::txtSaldoFavorFisco)), boxes::F14);
        boxes_.setText(139, owed);
        return owed;
    };

    const bool notSubject =
        storedAnswer(217) == u"1" || controls_.option(ctl::OptInafectacion).isSelected(1);
    const bool hydrocarbons = controls_.option(ctl::OptHidrocarburos).isSelected(1);
    const bool mining = controls_.option(ctl::OptMineria).isSelected(1);
    const bool stability =
        storedAnswer(804) == u"1" || controls_.option(ctl::OptConvEstab).isSelected(1);

    QString owed;
    if (notSubject) {
        boxes_.setText(138, QString());
        boxes_.setText(139, QString());
        closeAndEmpty(boxes_, {141, 144, 145});
    } else if (hydrocarbons || mining) {
        if (hydrocarbons) {
            Calcular504();
            Calcular506();
            // The subtotal just recomputed: with the entry texts, a stale
            // subtotal would overwrite what the nested recalculation wrote.
            entry506 = boxes_.text(506);
            entry131 = boxes_.text(131);
            owed = ordinaryBranch(entry506, entry131);
        }
        if (mining) {
            owed = miningBranch();
        }
    } else if (stability) {
        owed = pair138And139(entry506, entry131, true);
    } else {
        owed = ordinaryBranch(entry506, entry131);
    }

    boxes_.setText(505, boxes::format(read(owed) + read(boxes_.text(142)), boxes::F2));
}

void FrmQZNModel::recalculateDebt() {
    Calcular126(126);
    Calcular504();
    Calcular506();
    Calcular505_138y139();
    Calcular146();
}

} // namespace kvr
