#pragma once

#include "db_database.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The retention on distributed profits. The rates come from PARAM 916, one
// row per change of rate: its Argumento starts with the day the rate takes
// effect ("yyyymmdd") and characters 2 to 7 of its Funcion hold the rate as a
// plain factor (" 0.041" is 4.1%), kept with four decimals.
namespace kvr::details {

// The rate in force on a day ("yyyymmdd"): that of the latest row dated on
// or before it, among the rows of a year not after `periodo`. An empty day
// (no agreement date typed yet) takes the last day of the period. nullopt
// when no row is in force: no retention can be taken then. The entry dialog
// and the retentions import both take a distribution's rate from here, on
// its agreement day, so one distribution always gets one retention.
std::optional<double> retentionRateOn(db::Database& db, const QString& periodo,
                                      const QString& dayKey);

// The rows of PARAM 916 of the years not after a period, read once: an
// import asks for the rate of every line of its file, and one query per
// line (with its sort) cost more than the rest of the line. `on` answers as
// retentionRateOn does.
class RetentionRates {
public:
    RetentionRates(db::Database& db, const QString& periodo);
    std::optional<double> on(const QString& dayKey) const;

private:
    struct Change {
        QByteArray day;             // "yyyymmdd" in UTF-8, compared byte by byte as SQLite does
        std::optional<double> rate; // nullopt when the row holds no Funcion
    };
    QString periodo_;
    std::vector<Change> changes_; // the latest day first; of one day, the later row first
};

// The retention of a base as typed: the base rounded to a whole amount
// (halves away from zero) times the rate, rounded to two decimals.
double retentionOf(const QString& baseText, double rate);

// That retention as it is stored: two decimals ("102.54"), or a whole amount
// when two decimals would not fit the column's fifteen characters. The entry
// dialog and the retentions import both store this text, so one base always
// gets one retention. A retention too long even as a whole amount raises
// Error 3163.
QString retentionText(const QString& baseText, double rate);

} // namespace kvr::details
