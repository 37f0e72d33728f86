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

    // The values that returnRows binds, in its order.
    db::Params rowsParams() const { return {ruc, periodo, formulario}; }
};

// The condition that takes the rows of one return of a working table.
inline const QString returnRows =
    QStringLiteral(" WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? AND formulario = ?");

// The member: its file, its checks and its row writer. Each line's
// retention takes the rate in force on its agreement day; a line without a
// rate in force is refused, since no retention can be taken.
TextImportMember retentionImport(db::Database& db, const cUtilitarios& util, const ReturnKey& key);

} // namespace kvr::importing
