// Income-tax determination: net income or loss, taxable income, rate and tax.
#include "box_values.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "vb_text.h"

#include <cmath>

namespace kvr {

using boxes::read;

void FrmQZNModel::Calcular106y107() {
    if (boxes_.allEmpty({100, 103, 101, 105})) {
        boxes_.setText(106, QString());
        boxes_.setText(107, QString());
        return;
    }
    const double d = read(boxes_.text(100)) + read(boxes_.text(103)) -
                     std::fabs(read(boxes_.text(101))) - std::fabs(read(boxes_.text(105)));
    // The income box is written first, then the loss box.
    if (d >= 0) {
        boxes_.setText(106, boxes::format(d, boxes::F2));
        boxes_.setText(107, QStringLiteral("(0)"));
    } else {
        boxes_.setText(106, QStringLiteral("0"));
        boxes_.setText(107, boxes::format(std::fabs(d), boxes::FP));
    }
}

// The waits for pending window events of the desktop version are left out:
// the model has no event loop, and nothing else can run in between.
void FrmQZNModel::Calcular110y111() {
    // Taxable income: never negative. A negative result is written first and
    // then replaced by "0", so the tax follows both writes.
    if (boxes_.allEmpty({106, 108, 150})) {
        boxes_.setText(110, QString());
    } else {
        const double income = read(boxes_.text(106)) - std::fabs(read(boxes_.text(108))) -
                              std::fabs(read(boxes_.text(150)));
        boxes_.setText(110, boxes::format(income, boxes::F1));
        if (boxes::rawSign(boxes_.text(110)) < 0) {
            boxes_.setText(110, QStringLiteral("0"));
        }
    }

    // Losses still to be carried forward: the total balance of earlier years
    // (kept in TxtTotalSaldo by the loss assistant's calculation) adjusted by
    // this year's loss or by what this year's income compensated. Each test
    // overrides the one before.
    if (boxes_.allEmpty({106, 107, 108})) {
        boxes_.setText(111, QString());
    } else {
        const QString& totalSaldo = controls_.text(ctl::TxtTotalSaldo);
        double s = 0;
        if (!boxes_.isEmpty(107) && std::fabs(read(boxes_.text(107))) > 0) {
            s = std::fabs(read(boxes_.text(107))) + std::fabs(read(totalSaldo));
        }
        if (!boxes_.isEmpty(106) && !totalSaldo.isEmpty() &&
            std::fabs(read(boxes_.text(106))) > 0) {
            s = std::fabs(read(totalSaldo)) - std::fabs(read(boxes_.text(108)));
        }
        if (!boxes_.isEmpty(107) && !boxes_.isEmpty(106) && read(boxes_.text(107)) == 0 &&
            read(boxes_.text(106)) == 0) {
            s = std::fabs(read(totalSaldo));
        }
        boxes_.setText(111, boxes::format(std::fabs(s), boxes::FP));
    }

    Calcular113();
}

void FrmQZNModel::Calcular113() {
    Box& box113 = boxes_.box(113);
    // Computed for the user to see: enabled but locked and grey.
    auto lock113 = [&box113] {
        box113.enabled = true;
        box113.locked = true;
        box113.color = BoxColor::Grey;
    };
    // The tax is the user's to type.
    auto letUserType113 = [&box113] {
        box113.enabled = true;
        box113.locked = false;
        box113.color = BoxColor::White;
    };
    auto answer = [this](QLatin1StringView name) -> OptionPair& { return controls_.option(name); };

    gsTasa = QStringLiteral("30");
    double rate = 0.30;

    const bool benefits = answer(ctl::OptBeneficiosTrib).isSelected(1);
    const bool otherBenefit = benefits && std::as_const(boxes_).box(201).enabled;
    const QString benefitCode =
        vb::Trim(vb::Right(controls_.combo(ctl::cboBeneficiosTrib).text(), 10));

    if (storedAnswer(803) == u"1" || answer(ctl::OptTipoCont).isSelected(1)) {
        // Exempt from the income tax.
        gsTasa = QStringLiteral("0");
        rate = 0;
        boxes_.setText(113, QStringLiteral("0"));
        lock113();
    } else if (storedAnswer(217) == u"1" || answer(ctl::OptInafectacion).isSelected(1)) {
        // Not subject to the income tax: as exempt.
        gsTasa = QStringLiteral("0");
        rate = 0;
        boxes_.setText(113, QStringLiteral("0"));
        lock113();
    } else if (storedAnswer(804) == u"1" || answer(ctl::OptConvEstab).isSelected(1) ||
               otherBenefit) {
        // A stability agreement or a benefit of its own: the user types the
        // tax; a sent return shown read-only stays as it is.
        if (!bHistorico) {
            letUserType113();
        }
        return;
    } else if (storedAnswer(807) == u"0" || answer(ctl::OptDomiciliado).isSelected(0)) {
        // Not domiciled: the user types the tax.
        letUserType113();
        return;
    } else if (benefits && (benefitCode == u"1" || benefitCode == u"2")) {
        gsTasa = QStringLiteral("15");
        rate = 0.15;
        lock113();
    } else if (benefits && benefitCode == u"3") {
        gsTasa = QStringLiteral("10");
        rate = 0.10;
        lock113();
    } else if (!controls_.tabs(ctl::SSTab2).isEnabled(3)) {
        // The Amazon-region tab is not available: the general rate.
    } else if (answer(ctl::OptUbicAmazonia).isSelected(0) &&
               answer(ctl::OptLeyAmazonia).isSelected(0)) {
        lock113();
    } else if (answer(ctl::OptUbicAmazonia).isSelected(1) ||
               answer(ctl::OptLeyAmazonia).isSelected(1)) {
        OptionPair& domicile = answer(ctl::OptDomFiscal);
        if (domicile.isSelected(1)) {
            OptionPair& zone = answer(ctl::OptZona);
            if (zone.isSelected(0)) {
                gsTasa = QStringLiteral("10");
                rate = 0.10;
                lock113();
            } else if (zone.isSelected(1)) {
                gsTasa = QStringLiteral("5");
                rate = 0.05;
                lock113();
            }
        } else if (domicile.isSelected(0)) {
            lock113();
        }
    }

    boxes_.setText(113, boxes::format(rate * read(boxes_.text(110)), boxes::F1));
}

} // namespace kvr
