#pragma once

#include "utilitarios.h"

#include <QString>
#include <QStringList>

// One account of the trial balance as an item of the editor's account list:
// a fixed-position text of 378 characters that carries the whole row, so the
// boxes are read back from the selected item and the item is rebuilt when
// the account is accepted.
//   1-6     the code, at the left
//   7-88    the description, at the left
//   89-368  the fourteen amounts, 20 characters each (slot k starts at 89 + 20k)
//   369-378 the account kind
namespace kvr::details::balance_item {

inline constexpr int kAmountCount = 14;
inline constexpr int kCodeWidth = 6;
inline constexpr int kDescriptionWidth = 82;
inline constexpr int kAmountWidth = 20;
inline constexpr int kKindWidth = 10;
inline constexpr int kHeadWidth = kCodeWidth + kDescriptionWidth;                        // 88
inline constexpr int kItemWidth = kHeadWidth + kAmountCount * kAmountWidth + kKindWidth; // 378

// The item of an account; a missing amount counts as the empty text.
QString build(const cUtilitarios& util, const QString& code, const QString& description,
              const QStringList& amounts, const QString& kind);
// The same account with other amounts (its code, description and kind kept).
QString withAmounts(const cUtilitarios& util, const QString& item, const QStringList& amounts);

// The account's code (the first 6 characters, trimmed).
QString code(const QString& item);
// The code as the account handed over is looked for (the first 4, trimmed).
QString shortCode(const QString& item);
// Amount k (0 to 13) in the column order, trimmed.
QString amount(const QString& item, int k);
// The account kind ("1", "2", or anything else), trimmed.
QString kind(const QString& item);

} // namespace kvr::details::balance_item
