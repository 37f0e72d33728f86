/*
 * Reads a slice of a PARAM entry's Funcion text: the query binds both key values, only the first
 * row found is used, and the slice is cut with vb::Mid and then trimmed.
 */
#include "param_cut.h"

#include "vb_text.h"

namespace kvr {

std::optional<QString> paramCut(db::Database& db, const QString& numero, const QString& argumento,
                                int start, int length) {
    db::Query query(db,
                    QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?"),
                    {numero, argumento});
    if (!query.next()) {
        return std::nullopt;
    }
    return vb::Trim(vb::Mid(query.text(0), start, length));
}

QString fNombreBanco(db::Database& db, const QString& code) {
    // Start 38 and length 12 take characters 38 to 49; a missing entry gives an empty string.
    return paramCut(db, QStringLiteral("004"), code, 38, 12).value_or(QString());
}

} // namespace kvr
