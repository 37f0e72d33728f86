#pragma once

#include "return_print_job.h"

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

// The schedules of box 128 (the monthly payments on account), box 130 (the
// retentions) and the prior year's unapplied balance, on one page after
// `giPagina`.
void pImprimeAsistente128(ReturnPrintJob& job);

} // namespace kvr
