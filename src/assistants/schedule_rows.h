#pragma once

#include "db_database.h"
#include "working_row.h"

#include <QString>
#include <map>
#include <optional>

// The rows of a fixed-asset schedule: one row per asset class ("1" to "9")
// under the schedule's box of the return, edited in place (there is no
// working copy); a sent copy's rows are read from the history twin by its
// correlative. Every value is bound.
namespace kvr::assistants {

struct ScheduleTable {
    QString table;   // "FMBWMOV_IME"; the sent copies in "H" + table
    QString casilla; // "317"
};

// The stored values of a class row, by column name in lower case.
using ScheduleValues = std::map<QString, QString>;

// The rows of the return (or of the sent copy with that correlative) by
// class; a row whose class is no whole number from 1 to 9 is left out.
std::map<int, ScheduleValues> readScheduleRows(db::Database& db, const ScheduleTable& schedule,
                                               const details::DeclarationKey& key,
                                               const std::optional<QString>& correl);

// Deletes the return's rows of the schedule.
void deleteScheduleRows(db::Database& db, const ScheduleTable& schedule,
                        const details::DeclarationKey& key);

// Stores the row of a class with its values and its control code (k = 7).
void writeScheduleRow(db::Database& db, const ScheduleTable& schedule,
                      const details::DeclarationKey& key, int classCode,
                      const ScheduleValues& values);

} // namespace kvr::assistants
