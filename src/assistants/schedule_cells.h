#pragma once

#include "amount_field.h"
#include "utilitarios.h"

#include <QString>
#include <optional>

// The cells of the fixed-asset schedules. Every amount is a whole number,
// typed as plain digits while its cell has the focus and shown grouped by
// thousands once it is left; an empty cell stays empty both ways and counts
// 0. A retirement is typed as a positive amount and shown in parentheses; a
// depreciation rate is a percentage with two decimals, at most 100.00.
namespace kvr::assistants {

enum class CellKind {
    Amount,      // a movement of the year: 10 digits typed
    WideAmount,  // an opening balance or the charge on it: 11 digits typed
    Retirement,  // typed 1500, shown (1,500), stored -1500, always subtracted
    Rate,        // a depreciation rate: "12.50"
    PeriodTotal, // the charges of the period, computed; any key moves on
};

// What a cell of the kind may hold while edited and how it shows at rest
// (a retirement reformats by its own rule, retirementEditForm/RestForm).
AmountStyle cellStyle(CellKind kind);

// The largest value a typed cell of the kind holds: the largest amount of
// the digits it takes, a rate at its cap (100).
double largestCell(CellKind kind);

// A retirement taking the focus: its amount without sign or grouping
// ("(1,500)" -> "1500"); a blank cell is left as it is.
QString retirementEditForm(const QString& text);
// A retirement left: its amount in parentheses ("1500" -> "(1,500)",
// "0" -> "(0)"); a blank cell is left as it is.
QString retirementRestForm(const QString& text);

// A computed amount (a period total, a final balance, the box total) as its
// cell shows it: "1,500".
QString shownTotal(double amount);

// What a stored value shows once loaded into a cell of the kind.
QString shownCell(CellKind kind, const QString& stored);
// What a cell's text is stored as: plain digits (a retirement in parentheses
// negative), a rate with its two decimals, and "" for a blank cell.
QString storedCell(CellKind kind, const QString& shown);

// The digits of an amount cell: Backspace and "0" to "9" are kept, every
// other key (Enter included) is dropped.
int digitKey(int key);

// The rate cell's rule for a key, on the text before the key lands: the key
// kept (0 dropped) and the length the cell then allows (3 digits, or 6 once a
// point is there); no new length when a second point is refused.
struct RateKey {
    int kept = 0;
    std::optional<int> maxLength;
};
RateKey rateKey(const cUtilitarios& util, int key, const QString& text);

// A rate above 100 becomes "100.00"; nothing for any other text.
std::optional<QString> cappedRate(const QString& text);

} // namespace kvr::assistants
