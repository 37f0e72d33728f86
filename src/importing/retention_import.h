#pragma once

#include "text_import.h"
#include "utilitarios.h"

#include <optional>

// The import of the retentions on distributed profits (frmImportarU41): ten
// fields a line, one new row of TMPFQZNREDUIT per valid line, the return's
// former rows replaced by the run.
namespace kvr::importing {

struct ReturnKey {
    QString ruc;
    QString periodo = QStringLiteral("2006");
    QString formulario = QStringLiteral("0QZN");
};

// The rate of the period, read the way the import reads it (the first rows
// before the period's year decide), four decimals; nullopt when no row is
// that early.
std::optional<double> pCargaTasa(db::Database& db, const QString& periodo);

// The member: its file, its checks and its row writer. `cTasa` as read at
// load; without one every line is refused, since no retention can be taken.
TextImportMember retentionImport(db::Database& db, const cUtilitarios& util, const ReturnKey& key,
                                 std::optional<double> cTasa);

} // namespace kvr::importing
