#include "uit.h"

#include "vb_number.h"
#include "vb_text.h"

namespace kvr::details {

double uitOfPeriod(db::Database& db, const QString& periodo) {
    // The years compare as text, as the catalogue stores them; two rows of
    // one year are ordered by their whole date, so the later date holds.
    const QVariant funcion = db.scalar(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = '404' "
                       "AND substr(Argumento, 1, 4) <= ? "
                       "ORDER BY substr(Argumento, 1, 4) DESC, Argumento DESC, rowid DESC "
                       "LIMIT 1"),
        {periodo});
    return funcion.isNull() ? 0.0 : vb::Val(vb::Trim(funcion.toString()));
}

bool aboveThreeUit(double amount, double uit) {
    return amount > 3.0 * uit;
}

bool belowThreeUit(double amount, double uit) {
    return amount < 3.0 * uit;
}

} // namespace kvr::details
