/*
 * Looks up two names by bound values, a document type's short name through paramCut and a
 * taxpayer's name in CONT, each with a fallback.
 */
#include "summary_lookups.h"

#include "param_cut.h"
#include "vb_text.h"

namespace kvr::mendero {

QString fTipoDocCorto(db::Database& db, int tipoDoc) {
    return paramCut(db, QStringLiteral("044"), QString::number(tipoDoc), 32, 12)
        .value_or(QStringLiteral("RUC"));
}

QString fNombreContribuyente(db::Database& db, int tipoDoc, const QString& numeroDoc) {
    db::Query query(db,
                    QStringLiteral("SELECT NOMBRE FROM CONT WHERE TIP_DOC_D = ? AND DOC_ID_D = ?"),
                    {tipoDoc, vb::Trim(numeroDoc)});
    // Only the first matching row is read, and its name is trimmed.
    return query.next() ? vb::Trim(query.text(0)) : QString();
}

} // namespace kvr::mendero
