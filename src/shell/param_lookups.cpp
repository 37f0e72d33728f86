#include "param_lookups.h"

#include "param_cut.h"
#include "vb_text.h"

namespace kvr {

namespace {

// Trimmed cut of Funcion of one entry; "" when there is none.
QString nameCut(db::Database& db, const QString& numero, const QString& argumento, int length) {
    return paramCut(db, numero, argumento, 1, length).value_or(QString());
}

} // namespace

bool fExisteParametro(db::Database& db, const QString& numero, const QString& argumento) {
    db::Query q =
        db.query(QStringLiteral("SELECT Argumento FROM Param WHERE Numero = ? AND Argumento = ?"),
                 {numero, vb::Trim(argumento)});
    return q.next();
}

QString fValorParametro(db::Database& db, const QString& numero, const QString& argumento,
                        int length, int start) {
    db::Query q = db.query(QStringLiteral("SELECT mid(Funcion, ?, ?) AS Func FROM Param "
                                          "WHERE Numero = ? AND Argumento = ?"),
                           {start, length, numero, argumento});
    if (!q.next()) {
        return {};
    }
    const QString value = q.text(0);
    if (numero == u"044" && vb::Trim(value) == u"OTROS") {
        return {};
    }
    return value;
}

QString fNombreDepartamento(db::Database& db, const QString& code) {
    return nameCut(db, QStringLiteral("030"), vb::Left(code, 2), 25);
}

QString fNombreProvincia(db::Database& db, const QString& code) {
    return nameCut(db, QStringLiteral("031"), vb::Left(code, 4), 25);
}

QString fNombreDistrito(db::Database& db, const QString& code) {
    return nameCut(db, QStringLiteral("001"), code, 30);
}

ValueList fListaBancos(db::Database& db) {
    ValueList banks;
    db::Query q = db.query(QStringLiteral("SELECT Argumento, mid(Funcion, 1, 36) FROM PARAM "
                                          "WHERE Numero = '004' AND trim(Argumento) <> '00' "
                                          "ORDER BY trim(Argumento)"));
    while (q.next()) {
        banks.add(q.text(0), vb::Trim(q.text(1)));
    }
    return banks;
}

QString fMensajeError(db::Database& db, int code) {
    db::Query q = db.query(QStringLiteral("SELECT DescError FROM ERROR WHERE CodError = ?"),
                           {QString::number(code).rightJustified(4, u'0')});
    return q.next() ? q.text(0) : QString();
}

} // namespace kvr
