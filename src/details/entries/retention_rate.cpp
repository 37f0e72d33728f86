/*
 * Finds the retention rate in force on a day, then takes and formats the retention of a base.
 * RetentionRates reads catalogue 916's rate changes up to the period's year once, newest first.
 * on() then returns the first change dated on or before the asked day. retentionRateOn builds a
 * new RetentionRates, and so runs the query, on every call.
 */
#include "retention_rate.h"

#include "error.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr::details {

std::optional<double> retentionRateOn(db::Database& db, const QString& periodo,
                                      const QString& dayKey) {
    return RetentionRates(db, periodo).on(dayKey);
}

// The 4-character year prefix is compared as text against periodo, so changes dated after the
// period's year are never loaded.
RetentionRates::RetentionRates(db::Database& db, const QString& periodo) : periodo_(periodo) {
    // Dates compare as "yyyymmdd" texts; of two rows of one day the later one holds.
    db::Query rows =
        db.query(QStringLiteral("SELECT trim(substr(Argumento, 1, 8)), Funcion FROM PARAM "
                                "WHERE Numero = '916' AND substr(Argumento, 1, 4) <= ? "
                                "ORDER BY trim(substr(Argumento, 1, 8)) DESC, rowid DESC"),
                 {periodo});
    while (rows.next()) {
        const QVariant funcion = rows.value(1);
        std::optional<double> rate;
        // A null Funcion is kept as a change without a rate, so days it covers get nullopt instead
        // of an earlier rate.
        if (!funcion.isNull()) {
            const double factor = vb::Val(vb::Trim(vb::Mid(funcion.toString(), 2, 6)));
            // The factor is rounded to four decimals, so 0.04123 becomes 0.0412.
            rate = vb::Val(vb::Format(factor, QStringLiteral("0.0000")));
        }
        changes_.push_back({rows.value(0).toString().toUtf8(), rate});
    }
}

std::optional<double> RetentionRates::on(const QString& dayKey) const {
    // An empty key means the period's last day: periodo "2006" gives "20061231". Digit-only
    // "yyyymmdd" keys compare bytewise in date order.
    const QByteArray day = (dayKey.isEmpty() ? periodo_ + QStringLiteral("1231") : dayKey).toUtf8();
    for (const Change& change : changes_) {
        if (change.day <= day) {
            return change.rate;
        }
    }
    return std::nullopt;
}

double retentionOf(const QString& baseText, double rate) {
    // The base is formatted to a whole figure before the rate is applied, and the product is kept
    // to cents. For example, 1000 at 0.041 gives 41.00.
    const double whole = vb::Val(vb::Format(baseText, QStringLiteral("############")));
    return vb::Val(vb::Format(whole * rate, QStringLiteral("0.00")));
}

QString retentionText(const QString& baseText, double rate) {
    constexpr int kRetentionWidth = 15;
    const double retention = retentionOf(baseText, rate);
    QString text = vb::Format(retention, QStringLiteral("###########0.00"));
    // When the text with decimals exceeds 15 characters, it is written without decimals. When even
    // that is too wide, FieldTooSmall is thrown.
    if (text.size() > kRetentionWidth) {
        text = vb::Format(retention, QStringLiteral("############"));
    }
    if (text.size() > kRetentionWidth) {
        throw Error(err::FieldTooSmall);
    }
    return text;
}

} // namespace kvr::details
