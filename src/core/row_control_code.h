#pragma once

#include "db_row.h"

#include <QString>
#include <optional>

namespace kvr {

// The six-digit control code of a row about to be stored (column cNumero):
// the first three digits are the sum of the numeric values of columns 1..k
// (a text that is not a number as a whole counts 0), the last three the sum
// over columns k+1..n-1 of each character's Windows-1252 code times its
// position; each sum is written with 20 zero-filled digits (halves rounded
// away from zero) and its last three digits are taken. Raises Error 6 when a
// position-code product passes 32,767.
QString fCalculaCNumero(const db::Row& row, int k);

// The text a column value contributes to the code: numbers in plain decimal
// (at most 15 significant digits), dates as yyyymmdd, texts trimmed of
// blanks; Null, Yes/No and anything else the empty text.
QString controlCodeText(const db::ColumnInfo& column, const QVariant& value);

// The k that every writer of the table uses; nullopt for a table that carries no code.
std::optional<int> controlCodeK(const QString& table);

// What working rows and a placeholder header store instead of a computed code.
inline const QString kWorkingRowCode = QStringLiteral("000000");
inline const QString kPlaceholderCode = QStringLiteral("0");

} // namespace kvr
