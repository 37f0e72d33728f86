#pragma once

#include <array>
#include <cstddef>
#include <span>

// The concepts of the schedules of boxes 103 (additions, boxes 520 to 546)
// and 105 (deductions, boxes 547 to 554): each concept's box and its caption,
// one to four lines, the legal basis last. Shared by the return print-out
// and the preview's annex pages.
namespace kvr {

struct AdjustmentConcept {
    int box;
    std::array<const char*, 4> lines;
};

std::span<const AdjustmentConcept> adicionesConcepts();
std::span<const AdjustmentConcept> deduccionesConcepts();

// The first page of the additions ends with box 538.
inline constexpr std::size_t kAdicionesOnFirstPage = 19;

} // namespace kvr
