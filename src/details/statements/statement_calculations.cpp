#include "statement_engine.h"
#include "statement_pictures.h"
#include "vb_format.h"

#include <cmath>

// The formulas of the statements and the rules that open and close lines.
// Each formula reads its lines by their part in the statement, so one text
// serves both statements; writing a line runs that line's own change
// handling at once, so the recalculation cascades line after line.
namespace kvr::details {

namespace {

double magnitude(const StatementEngine& e, int line) {
    return std::fabs(e.value(line));
}

QString amount(double value) {
    return vb::Format(value, pictures::kAmount);
}

} // namespace

// A result shown on its gain line, or when negative on its loss line in
// parentheses; the other line shows none.
void StatementEngine::showResult(double result, int gainLine, int lossLine) {
    if (result >= 0) {
        setText(gainLine, amount(result));
        setText(lossLine, pictures::kNoLoss);
    } else {
        setText(gainLine, pictures::kZero);
        setText(lossLine, vb::Format(std::fabs(result), pictures::kParenthesised));
    }
}

// Lines 15 and 16: the profit or the loss before tax.
void StatementEngine::Calcular_Util_Perd() {
    const LineRoles& r = sheet_.roles;
    showResult(magnitude(*this, r.sales) - magnitude(*this, r.costOfSales) +
                   magnitude(*this, r.otherIncome) + magnitude(*this, r.reiPositive) -
                   magnitude(*this, r.reiNegative) - magnitude(*this, r.otherExpenses) -
                   magnitude(*this, r.legalDistribution),
               r.profit, r.loss);
}

// The total taxable income or the total loss: the profit, less the loss and
// the losses of other contracts, plus the additions, less the deductions.
void StatementEngine::CalcularTot_RtaImp_Perd() {
    const LineRoles& r = sheet_.roles;
    showResult(magnitude(*this, r.profit) - magnitude(*this, r.loss) -
                   magnitude(*this, r.otherContracts) + magnitude(*this, r.additions) -
                   magnitude(*this, r.deductions),
               r.taxableTotal, r.totalLoss);
}

// The net taxable income, never below zero.
void StatementEngine::CalcularRenta_Neta_Imponible() {
    const LineRoles& r = sheet_.roles;
    const double net = magnitude(*this, r.taxableTotal) - magnitude(*this, r.totalLoss) -
                       magnitude(*this, r.priorLosses) - magnitude(*this, r.amazon);
    setText(r.netTaxable, net >= 0 ? amount(net) : pictures::kZero);
}

// The tax at the rate (an empty rate counts 0), or the minimum tax when that is more.
void StatementEngine::CalcularImpuesto_a_la_Renta() {
    const LineRoles& r = sheet_.roles;
    double tax = magnitude(*this, r.netTaxable) * std::fabs(rateValue()) / 100;
    const double minimum = value(r.minimumTax);
    if (minimum > tax) {
        tax = minimum;
    }
    setText(r.tax, amount(tax));
}

// The tax less the credits without right of refund (never below zero), less
// the prior year's balance, the payments on account and the credits with
// right of refund; a negative sub-total shows in parentheses.
void StatementEngine::CalcularSub_Total() {
    const LineRoles& r = sheet_.roles;
    double afterCredits = magnitude(*this, r.tax) - magnitude(*this, r.creditsWithoutRefund);
    if (afterCredits < 0) {
        afterCredits = 0;
    }
    const double subTotal = afterCredits - magnitude(*this, r.priorBalance) -
                            magnitude(*this, r.payments) - magnitude(*this, r.creditsWithRefund);
    setText(r.subTotal, vb::Format(subTotal, pictures::kSigned));
}

// The ITAN payments not applied against the tax.
void StatementEngine::CalcularSaldo_ITAN() {
    const LineRoles& r = sheet_.roles;
    const double subTotal = value(r.subTotal);
    const double itan = value(r.itanPayments);
    if (subTotal > 0 && subTotal - itan > 0) {
        setText(r.itanBalance, pictures::kZero);
    } else if (subTotal > 0) {
        setText(r.itanBalance, amount(itan - subTotal));
    } else {
        setText(r.itanBalance, amount(itan));
    }
}

// The balance in favour of the treasury (tax still due after the ITAN
// payments) or of the taxpayer (in parentheses, never positive).
void StatementEngine::CalcularSaldo_a_Favor() {
    const LineRoles& r = sheet_.roles;
    const double subTotal = value(r.subTotal);
    const double due = subTotal - value(r.itanPayments);
    if (std::fabs(subTotal) > 0 && due > 0) {
        setText(r.favourTreasury, amount(due));
        setText(r.favourTaxpayer, pictures::kNoLoss);
        return;
    }
    const double unapplied = value(r.itanBalance);
    const double taxpayer = subTotal > 0 ? -unapplied : subTotal - unapplied;
    setText(r.favourTreasury, pictures::kZero);
    setText(r.favourTaxpayer, vb::Format(taxpayer, pictures::kSigned));
}

void StatementEngine::runRule(Step step) {
    const LineRoles& r = sheet_.roles;
    switch (step) {
    case Step::OtherContractsRule:
        // A lot with a loss has no loss of other contracts to add.
        if (magnitude(*this, r.loss) > 0) {
            closeLine(r.otherContracts);
        } else if (otherContracts_) {
            openLine(r.otherContracts);
        }
        break;
    case Step::AmazonRule:
        if (value(r.taxableTotal) > 0) {
            openLine(r.amazon);
        } else {
            closeLine(r.amazon);
        }
        break;
    case Step::BalanceUpdateRule:
        // Any REI text opens it, "0" included.
        if (!text(r.reiPositive).isEmpty() || !text(r.reiNegative).isEmpty()) {
            openLine(r.balanceUpdate);
        } else {
            closeLine(r.balanceUpdate);
        }
        break;
    default:
        break;
    }
}

void StatementEngine::run(Step step) {
    switch (step) {
    case Step::Calcular_Util_Perd:
        Calcular_Util_Perd();
        break;
    case Step::CalcularTot_RtaImp_Perd:
        CalcularTot_RtaImp_Perd();
        break;
    case Step::CalcularRenta_Neta_Imponible:
        CalcularRenta_Neta_Imponible();
        break;
    case Step::CalcularImpuesto_a_la_Renta:
        CalcularImpuesto_a_la_Renta();
        break;
    case Step::CalcularSub_Total:
        CalcularSub_Total();
        break;
    case Step::CalcularSaldo_ITAN:
        CalcularSaldo_ITAN();
        break;
    case Step::CalcularSaldo_a_Favor:
        CalcularSaldo_a_Favor();
        break;
    default:
        runRule(step);
        break;
    }
}

} // namespace kvr::details
