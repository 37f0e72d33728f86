#pragma once

#include "printout_layout.h"
#include "utilitarios.h"

#include <array>
#include <cstddef>
#include <span>

// The schedules of boxes 103 (additions, boxes 520 to 546) and 105
// (deductions, boxes 547 to 554): each concept's box and its caption, one to
// four lines, the legal basis last, and how their rows are drawn. Shared by
// the return print-out and the preview's annex pages, which differ only in
// where the amounts come from.
namespace kvr {

struct AdjustmentConcept {
    int box;
    std::array<const char*, 4> lines;
};

struct AdjustmentSchedule {
    const char* title;
    std::span<const AdjustmentConcept> concepts;
    const char* totalLabel;
};
const AdjustmentSchedule& asistente103();
const AdjustmentSchedule& asistente105();

// The first page of the additions ends with box 538.
inline constexpr std::size_t kAdicionesOnFirstPage = 19;

// An amount cell: the amount as "###,###,###,##0" (a stored amount as the
// number it holds, "" staying ""), right-aligned to 16.
QString adjustmentAmountCell(const cUtilitarios& util, const QString& amount);
QString adjustmentAmountCell(const cUtilitarios& util, double amount);

// The schedule's title across the page with a rule under it.
void writeAdjustmentTitle(PrintPage& page, const char* title);
// The heading of the amount column.
void writeAdjustmentAmountHeading(PrintPage& page);
// A row of caption lines and its amount cell, framed across the page and at
// least two rows high; the cursor moves past it.
void writeAdjustmentRow(PrintPage& page, std::span<const char* const> lines, const QString& amount);

} // namespace kvr
