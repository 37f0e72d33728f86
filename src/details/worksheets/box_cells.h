#pragma once

#include "db_database.h"
#include "working_row.h"

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The box rows (DET) that a dialog behind a box keeps for its worksheet,
// each under a box number of a range the dialog owns, and the placeholder
// header (CAB) that a return never saved gets before its first box row.
// Every value is bound; the box is compared as a number, so "0520" is 520.
namespace kvr::details {

// Inclusive ranges of box numbers.
using BoxRanges = std::vector<std::pair<int, int>>;

// The stored value (i_valor) of each box of the ranges: the working rows, or
// with a correlative those of that sent copy (HDET).
std::map<int, QString> readBoxCells(db::Database& db, const DeclarationKey& key,
                                    const BoxRanges& ranges,
                                    const std::optional<QString>& correl = std::nullopt);

// Deletes the return's rows of the ranges; the number deleted.
int deleteBoxCells(db::Database& db, const DeclarationKey& key, const BoxRanges& ranges);

// Stores one box value: a whole number without separators ("1,234" -> "1234"),
// idcasilla "01" and the row's control code (k = 6); an existing row of the
// box keeps its key columns. A value that is blank or eight underscores is no
// value: nothing is written and the answer is false.
bool writeBoxCell(db::Database& db, const DeclarationKey& key, const QString& box,
                  const QString& value);

// Gives a return without a header its placeholder (cNumero "0"); an existing
// header, placeholder or real, is left as it is.
void ensurePlaceholderHeader(db::Database& db, const DeclarationKey& key);

} // namespace kvr::details
