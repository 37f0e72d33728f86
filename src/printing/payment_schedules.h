#pragma once

#include "return_print_job.h"

#include <array>
#include <optional>

namespace kvr {

// A month of the payment schedules: the months of the fiscal year, then
// those of the next.
struct PaymentMonth {
    QString year;  // the year the rows are stored under
    int month;     // 1 to 12
    QString label; // "01-2006"
};

// Month m from 1: m of `fiscalYear` up to 12, then month m - 12 of 2007.
PaymentMonth paymentMonth(const QString& fiscalYear, int m);

// The payments row of a month and assistant type of the return, if it has
// one.
db::Query monthRow(db::Database& db, const PrintedReturn& printed, const PaymentMonth& period,
                   const char* type);

// The amounts of a month of box 128 (assistant type "4"), in the order the
// schedules show them: the use of the balance in favour, the compensations
// of the SFMB, the ITAN and Ley 28843, other credits and the amount paid.
inline constexpr std::array<const char*, 6> kMonthlyPaymentColumns{
    "saluti", "compen", "pago_iean", "pago_iean_r", "otrcre", "pago_r"};
// The months box 128 counts: January to December of the fiscal year, then
// January to April of the next.
inline constexpr int kMonthlyPaymentMonths = 16;

// A month of box 128 as the schedules show it: its amounts (empty without a
// row), their total ("0" without a row) and the factor stored with it (none
// without a row, or when Null).
struct MonthlyPayment {
    PaymentMonth period;
    std::array<QString, kMonthlyPaymentColumns.size()> amounts;
    QString total;
    std::optional<double> factor;
};
// The months of box 128 and what box 128 totals: the sum of the months'
// totals, which every schedule of box 128 prints (never below 0 there).
struct MonthlyPayments {
    std::array<MonthlyPayment, kMonthlyPaymentMonths> months;
    double total = 0;
};
MonthlyPayments monthlyPayments(db::Database& db, const PrintedReturn& printed);

// The schedules of box 128 (the monthly payments on account), box 130 (the
// retentions) and the prior year's unapplied balance, on one page after
// `giPagina`.
void pImprimeAsistente128(ReturnPrintJob& job);

} // namespace kvr
