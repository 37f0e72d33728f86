#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// Column types as the original engine declared them, kept verbatim in the
// SQLite schema so that introspection gives them back, and the date forms the
// system moves between.
namespace kvr::db {

enum class ColumnType { Byte, Integer, Long, Double, Currency, Date, Text, Memo, YesNo, Other };

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0; // characters of a Text column

    static ColumnDef text(QString name, int size) {
        return {std::move(name), ColumnType::Text, size};
    }
    static ColumnDef of(QString name, ColumnType type) { return {std::move(name), type, 0}; }
};

// A column of an existing table, in table order (position counts from 0).
struct ColumnInfo {
    QString name;
    ColumnType type = ColumnType::Other;
    int size = 0;
    int position = 0;
};

using Columns = std::vector<ColumnInfo>;

// "TEXT(15)", "BYTE", ... and back. MEMO is declared "MEMO TEXT" so SQLite
// stores it as text.
QString declaredType(const ColumnDef& column);
ColumnType parseDeclaredType(const QString& declared, int* size = nullptr);

bool isTextType(ColumnType type);
bool isNumericType(ColumnType type);

// Dates: stored as ISO "yyyy-MM-dd" and date-times as "yyyy-MM-dd HH:mm:ss".
// Readers of the system's own forms accept "dd/mm/yyyy" (day first, whatever
// the locale), "yyyymmdd" and ISO.
std::optional<QDate> parseDate(const QString& text);
std::optional<QDateTime> parseDateTime(const QString& text);
QString isoDate(const QDate& date);
QString isoDateTime(const QDateTime& moment);
QString dayMonthYear(const QDate& date); // "dd/mm/yyyy"
QString yearMonthDay(const QDate& date); // "yyyymmdd"

// The value converted to what a column of that type holds: numbers for the
// numeric types, QDate/QDateTime for Date, text for Text and Memo, a boolean
// for YesNo; Null and "" (outside Text and Memo) give Null. A value that the
// type cannot hold raises Error 3421.
QVariant toColumnValue(ColumnType type, const QVariant& value);

} // namespace kvr::db
