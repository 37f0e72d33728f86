#pragma once

#include "text_import.h"
#include "utilitarios.h"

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
// before the period's year decide; "0" when none), four decimals.
double pCargaTasa(db::Database& db, const QString& periodo);

// The member: its file, its checks and its row writer. `cTasa` as read at load.
TextImportMember retentionImport(db::Database& db, const cUtilitarios& util, const ReturnKey& key,
                                 double cTasa);

} // namespace kvr::importing
