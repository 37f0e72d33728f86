#pragma once

#include "detail_listing.h"

#include <array>
#include <span>

// The two lines of a non-domiciled beneficiary (FMBWNODOMIC): the name,
// country and address, then the document and the three amounts, and the
// columns of the second line whose amounts are summed. Shared by the return
// print-out and the preview's page 5.
namespace kvr {

std::span<const ListingColumn> nonDomiciledFirstLine();
std::span<const ListingColumn> nonDomiciledSecondLine();

// The columns of the second line whose amounts are summed.
inline constexpr std::array<std::size_t, 3> kNonDomiciledSummed{2, 3, 4};

// An amount in whole units, as it is summed: an empty amount counts 0, a
// text that is no number raises a type mismatch.
double nonDomiciledWholeUnits(const QString& stored);

} // namespace kvr
