#include "summary_lookups.h"

#include "vb_text.h"

namespace kvr::mendero {

namespace {

// Funcion cut at (start, length) and trimmed, of the PARAM entry; nullopt
// when there is none.
std::optional<QString> paramSlice(db::Database& db, const QString& numero, const QString& argumento,
                                  int start, int length) {
    db::Query query(db,
                    QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?"),
                    {numero, argumento});
    if (!query.next()) {
        return std::nullopt;
    }
    return vb::Trim(vb::Mid(query.text(0), start, length));
}

} // namespace

QString fTipoDocCorto(db::Database& db, int tipoDoc) {
    return paramSlice(db, QStringLiteral("044"), QString::number(tipoDoc), 32, 12)
        .value_or(QStringLiteral("RUC"));
}

QString fNombreContribuyente(db::Database& db, int tipoDoc, const QString& numeroDoc) {
    db::Query query(db,
                    QStringLiteral("SELECT NOMBRE FROM CONT WHERE TIP_DOC_D = ? AND DOC_ID_D = ?"),
                    {tipoDoc, vb::Trim(numeroDoc)});
    return query.next() ? vb::Trim(query.text(0)) : QString();
}

QString fNombreBanco(db::Database& db, const QString& codigo) {
    return paramSlice(db, QStringLiteral("004"), codigo, 38, 12).value_or(QString());
}

} // namespace kvr::mendero
