#pragma once

#include "db_database.h"
#include "last_save_copy.h"

#include <QString>
#include <optional>

// The return a print-out reads: a working return from its final tables (the
// return as last saved), a sent one from their history twins by its
// correlative. Every query of the print-out selects its rows through here,
// with the key bound, from the database its ReturnSource gives.
namespace kvr {

struct PrintedReturn {
    QString ruc;
    QString periodo = QStringLiteral("2006");
    QString formulario = QStringLiteral("0QZN");
    bool historico = false; // a sent return: the "H" tables, filtered by correl
    QString correl;

    // The table read for `finalTable`: its history twin for a sent return.
    QString table(const QString& finalTable) const;
    // "FROM <table> WHERE <the return's key>", the RUC trimmed, and its values.
    QString from(const QString& finalTable) const;
    db::Params keyValues() const;
    // The rows of the table that belong to the return, `extra` (" AND ...",
    // its values in `extraValues`) added to the key.
    db::Query rows(db::Database& db, const QString& finalTable, const QString& extra = {},
                   const db::Params& extraValues = {}) const;
    // The number of such rows.
    int count(db::Database& db, const QString& finalTable, const QString& extra = {},
              const db::Params& extraValues = {}) const;
};

// The database a print-out or a preview of a return reads it from, for as
// long as it lives: a working return as its last save left it, whatever the
// return form that has it open (or a run killed there) wrote at once since
// (last_save::Reading); a sent copy from the database, whose history tables
// nothing writes in place.
class ReturnSource {
public:
    ReturnSource(db::Database& db, const PrintedReturn& printed);
    db::Database& db() const { return reading_ ? reading_->db() : db_; }

private:
    db::Database& db_;
    std::optional<last_save::Reading> reading_;
};

} // namespace kvr
