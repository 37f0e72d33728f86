#include "retention_rate.h"

#include "error.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr::details {

std::optional<double> retentionRateOn(db::Database& db, const QString& periodo,
                                      const QString& dayKey) {
    const QString day = dayKey.isEmpty() ? periodo + QStringLiteral("1231") : dayKey;
    // Dates compare as "yyyymmdd" texts; of two rows of one day the later one holds.
    const QVariant funcion = db.scalar(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = '916' "
                       "AND substr(Argumento, 1, 4) <= ? AND trim(substr(Argumento, 1, 8)) <= ? "
                       "ORDER BY trim(substr(Argumento, 1, 8)) DESC, rowid DESC LIMIT 1"),
        {periodo, day});
    if (funcion.isNull()) {
        return std::nullopt;
    }
    const double rate = vb::Val(vb::Trim(vb::Mid(funcion.toString(), 2, 6)));
    return vb::Val(vb::Format(rate, QStringLiteral("0.0000")));
}

double retentionOf(const QString& baseText, double rate) {
    const double whole = vb::Val(vb::Format(baseText, QStringLiteral("############")));
    return vb::Val(vb::Format(whole * rate, QStringLiteral("0.00")));
}

QString retentionText(const QString& baseText, double rate) {
    constexpr int kRetentionWidth = 15;
    const double retention = retentionOf(baseText, rate);
    QString text = vb::Format(retention, QStringLiteral("###########0.00"));
    if (text.size() > kRetentionWidth) {
        text = vb::Format(retention, QStringLiteral("############"));
    }
    if (text.size() > kRetentionWidth) {
        throw Error(err::FieldTooSmall);
    }
    return text;
}

} // namespace kvr::details
