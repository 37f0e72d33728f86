#pragma once

#include "return_print_job.h"

#include <QString>

// What the assistant schedules share: the page each starts, the display
// mask of their amounts, how a display text is summed again and how a total
// is written.
namespace kvr {

// Whole amounts as the schedules show them.
inline constexpr const char* kScheduleAmountMask = "#,###,###,##0";
// The characters of a schedule's amount cell.
inline constexpr int kScheduleCellWidth = 14;

// A frame of every row of a schedule, from the row's top to its bottom.
struct RowFrame {
    int left;
    int right;
};

// A stored value shown through `mask`; a Null or empty value stays empty.
QString scheduleText(const QString& stored, const char* mask = kScheduleAmountMask);

// The number a display text holds, its thousands separators dropped; an
// empty text is 0.
double readBack(const QString& display);

// A schedule total: never below 0, shown with the amount mask and
// right-aligned in 19 characters to be written at `x`, clear of what stands
// at its left up to `leftEdge` (fitAmount).
QString scheduleTotal(const cUtilitarios& util, double total, int x, int leftEdge);

// The page after `giPagina`, started with its page break; the job's
// `giPagina` moves to it.
PrintPage startSchedulePage(ReturnPrintJob& job);

} // namespace kvr
