#pragma once

#include "db_column_value.h"
#include "db_database.h"
#include "text_import.h"
#include "utilitarios.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// The checks that the imports of counterparties share: the document type and
// number and who the line names (fields f1 to f7), each failing check
// written as one report line.
namespace kvr::importing {

// One line under check: its fields, its report and whether it is still valid.
// Each report line is the line's lead followed by the message.
class LineCheck {
public:
    // Led by five blanks, f1 in 12 columns and f2 in 20 (the counterparty imports).
    LineCheck(const QStringList& campos, ImportReport& report) : campos_(campos), report_(report) {}
    // Led by `lead`, the same for every report line of this line.
    LineCheck(const QStringList& campos, ImportReport& report, QString lead)
        : campos_(campos), report_(report), lead_(std::move(lead)) {}
    const QString& field(int number) const { return campos_.at(number - 1); }
    // Writes the report line of a failing check and marks the line invalid.
    void fail(const QString& message, const cUtilitarios& util);
    // Writes a report line that leaves the line valid (a notice).
    void note(const QString& message, const cUtilitarios& util);
    bool valid() const { return valid_; }

private:
    const QStringList& campos_;
    ImportReport& report_;
    std::optional<QString> lead_;
    bool valid_ = true;
};

// Whether a valid line's row is new (bNuevo). A row already present is
// counted as modified and noted on the report as being updated.
bool newOrUpdated(LineCheck& line, bool exists, long& lModificados, const cUtilitarios& util);

// The type's numeric value, or -1 when f1 is not written in digits alone
// (a type such as "6 OR 1=1" is no type).
int documentType(const QString& f1);

// The number (f2) for type `type`, then the names (f3 to f7).
void numberAndNameChecks(LineCheck& line, int type, db::Database& db, const cUtilitarios& util);

// Whether the name fields hold only characters the system can write (the
// print-outs, reports and files are Windows-1252); a name that holds any
// other is refused with its report line, once for the line.
bool nameCanBeWritten(LineCheck& line, std::initializer_list<int> fields, const cUtilitarios& util);

using db::ColumnValue;

// The name columns that a line writes: names (tipo_des, des_nom_razon and
// the three parts) for types other than 6 and 0 and for those with name kind
// "1"; the business name (tipo_des "0", des_nom_razon cut to `businessWidth`
// and des_razon cut to 40) otherwise. The columns of the other branch are
// not named, so an updated row keeps what it held there.
std::vector<ColumnValue> nameColumns(const QStringList& campos, int type, int businessWidth);

// Whether the table holds the row whose key columns have the given values.
bool rowExists(db::Database& db, const QString& table, const std::vector<ColumnValue>& key);

// Writes `columns` into the row of `key`, which the line check found to be
// new or present: a new row is inserted with its key, the columns and
// `newOnly` (what only a new row is given); a present one keeps its key and
// gets the columns.
void writeRow(db::Database& db, const QString& table, bool isNew,
              const std::vector<ColumnValue>& key, const std::vector<ColumnValue>& columns,
              const std::vector<ColumnValue>& newOnly = {});

} // namespace kvr::importing
