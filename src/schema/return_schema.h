#pragma once

#include "db_types.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The tables of the return's detail families as upgrado creates them. A family
// is named by its final table (FMBW.../FQZN...); it may have a working twin
// ("TMP" + name, same columns) and always has a history twin ("H" + name, with
// `correl` Text(3) after the leading columns). Every table starts with the
// leading columns tip_doc_d Byte, doc_id_d Text(15), periodo Text(6),
// formulario Text(4) and, in six families, semana Byte.
namespace kvr::schema {

struct FamilyDef {
    QString finalTable;
    bool semana = false; // `semana` Byte follows `formulario`
    bool working = true; // has a TMP twin
    // Spelling of the leading columns as the create statements give them.
    QString periodoName = QStringLiteral("periodo");
    QString semanaName = QStringLiteral("semana");
    // The final table's columns after the leading ones, in order, `cnumero` last.
    std::vector<db::ColumnDef> columns;
    // The detail key, in key order (follows the leading columns in the primary key).
    QStringList detailKey;
    // The working twin only: one more column, inserted right after `workingExtraAfter`.
    std::optional<db::ColumnDef> workingExtra;
    QString workingExtraAfter;
    // A Byte column of the final table that the twins declare as Text(3).
    QString textInTwins;
};

// The 23 families in the order of the families table.
const std::vector<FamilyDef>& returnFamilies();

// The family of a final table, named in any case; a name no family has is a
// programming error (std::logic_error).
const FamilyDef& familyOf(const QString& finalTable);

// Tables outside the families, with their whole column lists.
std::vector<db::ColumnDef> tmpBalanceColumns(); // TMPFMBWBALANCE (no key)
std::vector<db::ColumnDef> chartColumns();      // FMBWBALCUEN (key codigo)
std::vector<db::ColumnDef> tmpActaColumns();    // TMPACTA (key per_pag, tipo_asist)

} // namespace kvr::schema
