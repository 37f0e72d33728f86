// The change handling of the boxes: which calculations and rules run when a
// box's text changes.
#include "box_catalog.h"
#include "box_list.h"
#include "box_values.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "stored_boxes.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <cmath>

namespace kvr {

using boxes::read;

namespace {

// A decimal number written without separators or format.
QString plainText(double value) {
    return vb::CStr(value);
}

} // namespace

// The dispatch table: a change of any box of a row runs the row's actions in
// order. A box that no row names runs nothing but the changed flag.
const std::vector<FrmQZNModel::DispatchRow>& FrmQZNModel::dispatchTable() {
    using M = FrmQZNModel;
    const auto run = [](void (M::*method)()) -> DispatchAction {
        return [method](M& form, int) { (form.*method)(); };
    };
    const auto runFor = [](void (M::*method)(const QString&), const char* box) -> DispatchAction {
        return [method, box](M& form, int) { (form.*method)(QString::fromLatin1(box)); };
    };
    const auto runForBox = [](void (M::*method)(int), int box) -> DispatchAction {
        return [method, box](M& form, int) { (form.*method)(box); };
    };
    // The changed box and the box it excludes.
    const auto excludes = [](int other) -> DispatchAction {
        return [other](M& form, int box) { form.pConfirmaExcluyentes(box, other); };
    };
    const DispatchAction rucCheck = [](M& form, int box) { form.rucCheck(box); };
    // The dispatch of another box, run as if that box had changed.
    const auto asIfChanged = [](int other) -> DispatchAction {
        return [other](M& form, int) { form.TxtValor_Change(other); };
    };
    const DispatchAction box303Display = [](M& form, int box) {
        if (box == 303) {
            form.box303Display();
        }
    };
    static const std::vector<DispatchRow> table{
        {"100, 101, 103, 105",
         {runFor(&M::Calcular103105, "103"), runFor(&M::Calcular103105, "105"),
          run(&M::Calcular106y107), runFor(&M::Calcular108, "108"), run(&M::Calcular110y111)}},
        {"106, 107, 108, 150",
         {runFor(&M::Calcular108, "108"), run(&M::Calcular110y111),
          run(&M::carryForwardFrameRule)}},
        {"110", {run(&M::Calcular113)}},
        {"113",
         {run(&M::Calcular504), run(&M::Calcular506), run(&M::Calcular505_138y139),
          run(&M::Calcular146)}},
        {"123, 125, 134, 136", {run(&M::Calcular504), run(&M::Calcular506)}},
        {"124, 127, 129", {run(&M::Calcular506)}},
        {"126", {runForBox(&M::Calcular126, 126), run(&M::Calcular504), run(&M::Calcular506)}},
        {"128", {run(&M::Calcular506), runForBox(&M::Calcular128, 128)}},
        {"130", {run(&M::Calcular506), runForBox(&M::Calcular130, 130)}},
        {"131",
         {runForBox(&M::Calcular131, 131), run(&M::box279For131), run(&M::debtBoxRule),
          asIfChanged(137), run(&M::Calcular505_138y139), run(&M::Calcular146)}},
        {"137", {run(&M::refundOrApplicationRule)}},
        {"138, 139, 505", {run(&M::Calcular146)}},
        {"140, 141, 142, 144, 145",
         {run(&M::debtBoxRule), run(&M::Calcular505_138y139), run(&M::Calcular146)}},
        {"155", {run(&M::Calcular157), run(&M::Calcular158)}},
        {"156", {run(&M::Calcular157)}},
        {"157, 158", {run(&M::Calcular159)}},
        {"159", {run(&M::Calcular160)}},
        {"160", {run(&M::Calcular161)}},
        {"161, 163, 164, 565", {run(&M::Calcular165)}},
        {"180, 181", {run(&M::paymentAmountRule)}},
        {"208", {rucCheck}},
        {"211", {excludes(212)}},
        {"212", {excludes(211)}},
        {"226", {rucCheck}},
        {"291", {run(&M::box291Cap)}},
        {"300-308, 310, 311, 313-317, 325-329",
         {run(&M::Calcular330), runFor(&M::Calcular317417, "317"),
          runFor(&M::Calcular328428, "328"), box303Display}},
        {"331-333, 335-341", {run(&M::Calcular342), run(&M::Calcular356), run(&M::Calcular358)}},
        {"344-350", {run(&M::Calcular356), run(&M::Calcular358)}},
        {"352", {excludes(353), run(&M::Calcular356), run(&M::Calcular358)}},
        {"353", {excludes(352), run(&M::Calcular356), run(&M::Calcular358)}},
        {"354", {excludes(355), run(&M::Calcular356), run(&M::Calcular358)}},
        {"355", {excludes(354), run(&M::Calcular356), run(&M::Calcular358)}},
        {"461, 462", {run(&M::Calcular463)}},
        {"463, 464", {run(&M::Calcular466y467), run(&M::trialBalanceTabRule)}},
        {"466-469", {run(&M::Calcular470y471)}},
        {"470-472, 476-478, 480", {run(&M::Calcular484y485)}},
        {"473, 475", {run(&M::Calcular484y485), run(&M::trialBalanceTabRule)}},
        {"484-486", {run(&M::Calcular487y489)}},
        {"487, 489, 490", {run(&M::Calcular492y493)}},
        {"504",
         {run(&M::Calcular506), run(&M::debtBoxRule), run(&M::Calcular505_138y139),
          run(&M::Calcular146)}},
        {"506", {run(&M::box279For506)}},
    };
    return table;
}

const FrmQZNModel::DispatchRow* FrmQZNModel::dispatchRowOf(int box) {
    // Built once from the table: every box of a row is a box of the form,
    // and no box is named by two rows.
    static const std::map<int, const DispatchRow*> rows = [] {
        std::map<int, const DispatchRow*> index;
        for (const DispatchRow& row : dispatchTable()) {
            forEachBox(row.boxes, [&](int n) {
                if (!findBox(n) || !index.emplace(n, &row).second) {
                    throw UnknownControlError("the dispatch names box " + std::to_string(n) +
                                              " wrongly");
                }
            });
        }
        return index;
    }();
    const auto it = rows.find(box);
    return it == rows.end() ? nullptr : it->second;
}

void FrmQZNModel::TxtValor_Change(int n) {
    // A sent copy runs every rule as a working return does: its boxes keep
    // the texts it was sent with (the box store keeps them), and what only
    // shows them (the loss balances, the carry-forward frame, the boxes
    // opened and closed, the amount to pay) follows them.
    //
    // A new text that the save stores as it stored the old one ("1,234" shown
    // as "1234" while the box is entered, "(0)" recalculated as "0") changes
    // nothing of the return. The opening changes nothing either, and a
    // return already changed stays so: neither compares.
    const bool valueChanged =
        !bCargando && !AlgunCambio &&
        savedTextOfBox(n, boxes_.replacedText(n)) != savedTextOfBox(n, boxes_.text(n));
    if (const DispatchRow* row = dispatchRowOf(n)) {
        for (const DispatchAction& action : row->actions) {
            action(*this, n);
        }
    }
    if (valueChanged) {
        markChanged();
    }
}

void FrmQZNModel::carryForwardFrameRule() {
    FrameState& frame = controls_.frame(ctl::FrameArrastre2005);
    if (controls_.option(ctl::OptTipoCont).isSelected(1)) {
        frame.visible = false;
        return;
    }
    const QString box107 = boxes_.text(107);
    if (!vb::Trim(box107).isEmpty() && read(box107) != 0) {
        frame.visible = true;
        // The system chosen is an answer the return stores: a sent copy
        // shows the one it was sent with.
        OptionPair& system = controls_.option(ctl::OptArrastre2005);
        if (system.value() < 0 && !bHistorico) {
            system.select(0);
        }
        // A balance of 2003 to 2005 was carried under a system already
        // chosen; a balance of 2002 alone runs under the older four-year
        // rule and leaves the choice offered.
        if (bHaySaldo882 || bHaySaldo883 || bHaySaldo884) {
            frame.visible = false;
        }
        return;
    }
    frame.visible = false;
}

void FrmQZNModel::refundOrApplicationRule() {
    const bool mining = controls_.option(ctl::OptMineria).isSelected(1);
    auto closeBox137 = [this] { boxes_.close(137, true); };
    auto open137IfRectifying = [this] {
        if (answeredNoOrIncomeTaxTicked()) {
            boxes_.open(137);
        }
    };
    const QString choice = boxes_.text(137);
    if (mining) {
        if (read(boxes_.text(138)) == 0) {
            closeBox137();
        } else {
            open137IfRectifying();
            const double favour = read(controls_.text(ctl::txtSaldoFavorContrib));
            if (choice == u"1") {
                boxes_.setText(138, boxes::format(favour, boxes::FM));
            } else if (choice == u"2") {
                const double itan = read(controls_.text(ctl::txtTotalSaldoItanNoAplicado));
                boxes_.setText(138, boxes::format(favour + itan, boxes::FM));
            }
        }
        for (const int n : {141, 145}) {
            boxes_.close(n, !bCargando);
        }
        return;
    }
    if (boxes::rawSign(boxes_.text(139)) > 0 ||
        (boxes_.text(138) == u"0" && boxes_.text(139) == u"0")) {
        closeBox137();
        return;
    }
    open137IfRectifying();
    box138FromChoice();
}

void FrmQZNModel::box138FromChoice() {
    const QString choice = boxes_.text(137);
    const double a = read(boxes_.text(131));
    const double b = read(boxes_.text(506));
    if (b >= 0) {
        if (choice == u"1") {
            boxes_.setText(138, boxes::format(std::fabs(a) - std::fabs(b), boxes::FP4));
        } else if (choice == u"2") {
            boxes_.setText(138, QStringLiteral("(0)"));
        }
    } else {
        if (choice == u"1") {
            boxes_.setText(138, boxes::format(std::fabs(b) + std::fabs(a), boxes::FP4));
        } else if (choice == u"2") {
            boxes_.setText(138, boxes_.text(506));
        }
    }
}

void FrmQZNModel::debtBoxRule() {
    auto closeDebtBoxes = [this] {
        for (const int n : {141, 145}) {
            boxes_.close(n, !bCargando);
        }
    };
    if (controls_.option(ctl::OptMineria).isSelected(1)) {
        if (read(boxes_.text(138)) == 0) {
            boxes_.close(137, true);
        } else if (answeredNoOrIncomeTaxTicked()) {
            boxes_.open(137);
        }
        closeDebtBoxes();
        return;
    }
    if (boxes::rawSign(boxes_.text(139)) > 0) {
        boxes_.close(137, true);
        if (answeredNoOrIncomeTaxTicked()) {
            boxes_.open(141);
            boxes_.open(145);
        }
        return;
    }
    if (boxes_.text(138) != u"0" || boxes_.text(139) != u"0") {
        if (answeredNoOrIncomeTaxTicked()) {
            boxes_.open(137);
        }
    } else {
        boxes_.close(137, true);
    }
    if (read(boxes_.text(506)) + read(boxes_.text(131)) < 0) {
        closeDebtBoxes();
    }
}

void FrmQZNModel::box279For131() {
    const double a = std::fabs(read(boxes_.text(131)));
    const double b = std::fabs(read(boxes_.text(506)));
    if (b < a) {
        boxes_.setText(279, b == 0 ? boxes_.text(131) : plainText(a - b));
    }
}

void FrmQZNModel::box279For506() {
    if (read(boxes_.text(506)) <= 0) {
        boxes_.setText(279, boxes_.text(131));
        return;
    }
    // The ITAN not applied is a - b whichever box changed last (the same
    // boxes must not give opposite signs).
    const double a = std::fabs(read(boxes_.text(131)));
    const double b = std::fabs(read(boxes_.text(506)));
    boxes_.setText(279, a > b ? plainText(a - b) : QStringLiteral("0"));
}

void FrmQZNModel::paymentAmountRule() {
    const QString r = SaldoDeudaTrib();
    PaymentState& control = payment();
    // The payment type is stored with the return: a sent copy shows the one
    // it was sent with, and only the amount to pay follows its boxes.
    if (!r.isEmpty() && read(r) == 0 && !bHistorico) {
        control.TipoPago = QStringLiteral("E");
    }
    control.ImportePagar = r;
}

void FrmQZNModel::rucCheck(int box) {
    if (bCargando) {
        return;
    }
    if (box == 226 && vb::Left(controls_.combo(ctl::cboTipDocRepLegal).text(), 2) != u"06") {
        return;
    }
    const QString value = boxes_.text(box);
    if (value.size() != 11 || !services_.util || services_.util->ValidaRuc(vb::Trim(value))) {
        return;
    }
    if (services_.messages) {
        services_.messages->critical(box == 208 ? QStringLiteral("El RUC no es Válido.")
                                                : QStringLiteral("El RUC no es válido."),
                                     caption);
    }
    controls_.tabs(ctl::SSTab1).current = 5;
    if (box == 226) {
        controls_.tabs(ctl::SSTab4).current = 0;
    }
    focusedBox = box;
}

void FrmQZNModel::box291Cap() {
    const QString value = boxes_.text(291);
    if (!value.isEmpty() && boxes::rawSign(value) > 100) {
        boxes_.setText(291, QStringLiteral("100"));
    }
}

void FrmQZNModel::box303Display() {
    QString t = vb::Format(boxes_.text(303), boxes::F1);
    if (t.isEmpty()) {
        t = QStringLiteral("0");
    }
    boxes_.setText(303, boxes::format(std::fabs(read(t)), boxes::FP));
}

void FrmQZNModel::trialBalanceTabRule() {
    controls_.tabs(ctl::SSTab3).enabled[3] = controls_.option(ctl::OptActEco).isSelected(1);
}

void FrmQZNModel::pConfirmaExcluyentes(int casilla, int otra) {
    // Stored boxes are shown as they were stored: while the form loads them
    // nothing asks and nothing is emptied.
    if (bCargando) {
        return;
    }
    if (casilla == 211 || casilla == 212) {
        if (boxes_.text(casilla).isEmpty() || boxes_.text(otra).isEmpty()) {
            return;
        }
    } else if (read(boxes_.text(casilla)) == 0 || read(boxes_.text(otra)) == 0) {
        return;
    }
    const QString question = QStringLiteral("Las casillas %1 y %2 son excluyentes.\n"
                                            "¿Desea registrar información en la casilla %1?.")
                                 .arg(casilla)
                                 .arg(otra);
    const Answer answer =
        services_.messages ? services_.messages->show(
                                 MessageBox{question, caption, Buttons::YesNo, Icon::Question, 0})
                           : Answer::Yes;
    if (answer == Answer::Yes) {
        boxes_.setText(otra, QString());
        focusedBox = casilla;
    } else {
        boxes_.setText(casilla, QString());
        focusedBox = otra;
    }
}

} // namespace kvr
