#include "validation_lookups.h"

#include "vb_number.h"
#include "vb_text.h"

namespace kvr::validation {

namespace {

// The amount of the latest year not after `year` among the PARAM rows of one
// number ("404" UIT, "982" minimum wage): the rows up to that year are read
// in year order, the dates of one year in their order, and the last one
// read gives the value. Its text is turned into a number and back ("00003400.00"
// gives "3400"); "" when no row is that early.
QString yearlyValue(db::Database& db, const QString& numero, const QString& year) {
    db::Query q(db,
                QStringLiteral("SELECT substr(Argumento, 1, 4) AS PER, trim(Funcion) AS VALOR "
                               "FROM PARAM WHERE Numero = ? AND substr(Argumento, 1, 4) <= ? "
                               "ORDER BY substr(Argumento, 1, 4), Argumento, rowid"),
                {numero, year});
    QString value;
    while (q.next()) {
        // A row without an amount counts as an amount of 0.
        value = vb::CStr(vb::Val(vb::Trim(q.text(QStringLiteral("VALOR")))));
    }
    return value;
}

// The stored box rows of the return for one box, first one first.
db::Query storedBox(db::Database& db, const QString& casilla, const QString& ruc,
                    const QString& periodo, const QString& formulario) {
    return db::Query(db,
                     QStringLiteral("SELECT i_valor FROM DET WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? "
                                    "AND PERIODO = ? AND FORMULARIO = ? AND Casilla = ? "
                                    "ORDER BY rowid"),
                     {vb::Trim(ruc), periodo, formulario, casilla});
}

} // namespace

QString ObtenerUIT(db::Database& db, const QString& year) {
    return yearlyValue(db, QStringLiteral("404"), year);
}

QString ObtenerRMV(db::Database& db, const QString& year) {
    return yearlyValue(db, QStringLiteral("982"), year);
}

bool ExisteCasillaGrabada(db::Database& db, const QString& casilla, const QString& ruc,
                          const QString& periodo, const QString& formulario) {
    db::Query q = storedBox(db, casilla, ruc, periodo, formulario);
    return q.next();
}

QString ValorCasillaGrabada(db::Database& db, const QString& casilla, const QString& ruc,
                            const QString& periodo, const QString& formulario) {
    db::Query q = storedBox(db, casilla, ruc, periodo, formulario);
    // A row without a value reads as the empty text.
    return q.next() ? q.text(0) : QString();
}

} // namespace kvr::validation
