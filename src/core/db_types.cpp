#include "db_types.h"

#include "error.h"
#include "vb_number.h"

#include <QRegularExpression>

namespace kvr::db {

namespace {

// The number a run of ASCII digits writes; -1 for an empty run or any other character.
int digitsValue(QStringView text) {
    if (text.isEmpty()) {
        return -1;
    }
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString declaredType(const ColumnDef& column) {
    switch (column.type) {
    case ColumnType::Byte:
        return QStringLiteral("BYTE");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Long:
        return QStringLiteral("LONG");
    case ColumnType::Double:
        return QStringLiteral("DOUBLE");
    case ColumnType::Currency:
        return QStringLiteral("CURRENCY");
    case ColumnType::Date:
        return QStringLiteral("DATE");
    case ColumnType::Text:
        return QStringLiteral("TEXT(%1)").arg(column.size > 0 ? column.size : 255);
    case ColumnType::Memo:
        return QStringLiteral("MEMO TEXT");
    case ColumnType::YesNo:
        return QStringLiteral("YESNO");
    case ColumnType::Other:
        break;
    }
    return QStringLiteral("BLOB");
}

ColumnType parseDeclaredType(const QString& declared, int* size) {
    const QString t = declared.trimmed().toUpper();
    if (size) {
        *size = 0;
    }
    static const QRegularExpression textWithSize(QStringLiteral("^TEXT\\s*\\(\\s*(\\d+)\\s*\\)$"));
    if (const auto m = textWithSize.match(t); m.hasMatch()) {
        if (size) {
            *size = m.captured(1).toInt();
        }
        return ColumnType::Text;
    }
    if (t.startsWith(QStringLiteral("MEMO"))) {
        return ColumnType::Memo;
    }
    if (t == u"TEXT") {
        if (size) {
            *size = 255;
        }
        return ColumnType::Text;
    }
    static const std::vector<std::pair<QString, ColumnType>> names{
        {QStringLiteral("BYTE"), ColumnType::Byte},
        {QStringLiteral("INTEGER"), ColumnType::Integer},
        {QStringLiteral("LONG"), ColumnType::Long},
        {QStringLiteral("DOUBLE"), ColumnType::Double},
        {QStringLiteral("CURRENCY"), ColumnType::Currency},
        {QStringLiteral("DATE"), ColumnType::Date},
        {QStringLiteral("YESNO"), ColumnType::YesNo}};
    for (const auto& [name, type] : names) {
        if (t == name) {
            return type;
        }
    }
    return ColumnType::Other;
}

bool isTextType(ColumnType type) {
    return type == ColumnType::Text || type == ColumnType::Memo;
}

bool isNumericType(ColumnType type) {
    switch (type) {
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long:
    case ColumnType::Double:
    case ColumnType::Currency:
        return true;
    default:
        return false;
    }
}

std::optional<QDate> parseDate(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    QDate date;
    if (t.size() == 10 && t[2] == u'/' && t[5] == u'/') {
        const int day = digitsValue(t.first(2));
        const int month = digitsValue(t.sliced(3, 2));
        const int year = digitsValue(t.sliced(6, 4));
        if (day >= 0 && month >= 0 && year >= 0) {
            date = QDate(year, month, day);
        }
    } else if (t.size() == 8 && digitsValue(t) >= 0) {
        date = QDate(digitsValue(t.first(4)), digitsValue(t.sliced(4, 2)),
                     digitsValue(t.sliced(6, 2)));
    } else if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-') {
        const int year = digitsValue(t.first(4));
        const int month = digitsValue(t.sliced(5, 2));
        const int day = digitsValue(t.sliced(8, 2));
        if (day >= 0 && month >= 0 && year >= 0) {
            date = QDate(year, month, day);
        }
    }
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

std::optional<QDateTime> parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    const auto date = parseDate(t.left(10));
    if (!date) {
        return std::nullopt;
    }
    if (t.size() <= 10) {
        return QDateTime(*date, QTime(0, 0));
    }
    const QTime time = QTime::fromString(t.mid(11).trimmed(), QStringLiteral("HH:mm:ss"));
    if (!time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(*date, time);
}

namespace {

enum class Order { YearFirst, DayFirst };

// A date of the years 1000 to 9999 as "yyyy", "MM" and "dd" (or "dd", "MM"
// and "yyyy") with the separator between them (none when 0), written digit by
// digit as QDate::toString writes it; nothing for any other date.
std::optional<QString> writtenDate(const QDate& date, char16_t separator,
                                   Order order = Order::YearFirst) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1000 || year > 9999) {
        return std::nullopt;
    }
    char16_t text[10];
    int n = 0;
    const auto put = [&](int value, int digits) {
        if (n > 0 && separator) {
            text[n++] = separator;
        }
        for (int d = digits - 1; d >= 0; --d) {
            text[n + d] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        }
        n += digits;
    };
    if (order == Order::YearFirst) {
        put(year, 4);
        put(month, 2);
        put(day, 2);
    } else {
        put(day, 2);
        put(month, 2);
        put(year, 4);
    }
    return QString(reinterpret_cast<const QChar*>(text), n);
}

} // namespace

QString isoDate(const QDate& date) {
    if (std::optional<QString> text = writtenDate(date, u'-')) {
        return *std::move(text);
    }
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString isoDateTime(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString dayMonthYear(const QDate& date) {
    if (std::optional<QString> text = writtenDate(date, u'/', Order::DayFirst)) {
        return *std::move(text);
    }
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString yearMonthDay(const QDate& date) {
    if (std::optional<QString> text = writtenDate(date, 0)) {
        return *std::move(text);
    }
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QVariant toColumnValue(ColumnType type, const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    const bool isText = value.typeId() == QMetaType::QString;
    if (isTextType(type)) {
        switch (value.typeId()) {
        case QMetaType::Double:
            return vb::CStr(value.toDouble());
        case QMetaType::QDate:
            return dayMonthYear(value.toDate());
        default:
            return value.toString();
        }
    }
    if (isText && value.toString().trimmed().isEmpty()) {
        return {};
    }
    switch (type) {
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long: {
        double number = 0;
        if (isText) {
            const auto parsed = vb::ToNumber(value.toString());
            if (!parsed) {
                throw Error(err::ConversionFailed);
            }
            number = *parsed;
        } else if (value.typeId() == QMetaType::Bool) {
            number = value.toBool() ? -1 : 0;
        } else {
            bool ok = false;
            number = value.toDouble(&ok);
            if (!ok) {
                throw Error(err::ConversionFailed);
            }
        }
        return QVariant::fromValue<qlonglong>(type == ColumnType::Byte ? vb::CByte(number)
                                                                       : vb::CLng(number));
    }
    case ColumnType::Double:
    case ColumnType::Currency: {
        if (isText) {
            const auto parsed = vb::ToNumber(value.toString());
            if (!parsed) {
                throw Error(err::ConversionFailed);
            }
            return *parsed;
        }
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) {
            throw Error(err::ConversionFailed);
        }
        return number;
    }
    case ColumnType::Date: {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            return value;
        }
        const QString t = value.toString();
        if (t.trimmed().size() > 10) {
            if (const auto moment = parseDateTime(t)) {
                return *moment;
            }
        } else if (const auto date = parseDate(t)) {
            return *date;
        }
        throw Error(err::ConversionFailed);
    }
    case ColumnType::YesNo:
        return value.toBool();
    default:
        return value;
    }
}

} // namespace kvr::db
