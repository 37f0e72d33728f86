#include "row_control_code.h"

#include "cp1252.h"
#include "error.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <QHash>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kvr {

namespace {

// A plain decimal number as a whole: optional sign, digits, optional point
// and digits (at least one digit).
std::optional<double> wholeTextNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    double whole = 0;
    int digits = 0;
    for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i, ++digits) {
        whole = whole * 10 + (text.at(i).unicode() - u'0');
    }
    if (i < n && text.at(i) == u'.') {
        for (++i; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i, ++digits) {
        }
        if (i != n || digits == 0) {
            return std::nullopt;
        }
        // Fractions are rare (rates in DET): read them as the C library does.
        return std::strtod(text.toLatin1().constData(), nullptr);
    }
    if (i != n || digits == 0) {
        return std::nullopt;
    }
    return negative ? -whole : whole;
}

QString lastThreeOfSum(double sum) {
    // A whole sum (the usual case) needs no decimal formatting.
    if (sum == std::trunc(sum) && std::fabs(sum) < 1e15) {
        const long long magnitude = std::llabs(static_cast<long long>(sum));
        return QString::number(magnitude % 1000).rightJustified(3, u'0');
    }
    const QString twenty = vb::Format(sum, QString(20, u'0'));
    return vb::Right(vb::Right(twenty, 15), 3);
}

} // namespace

QString controlCodeText(const db::ColumnInfo& column, const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return db::yearMonthDay(value.toDate());
    case QMetaType::QDateTime:
        return db::yearMonthDay(value.toDateTime().date());
    case QMetaType::Bool:
        return {};
    case QMetaType::Double:
        return vb::CStr(value.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
        return column.type == db::ColumnType::YesNo ? QString()
                                                    : QString::number(value.toLongLong());
    case QMetaType::QString:
        return column.type == db::ColumnType::YesNo ? QString() : vb::Trim(value.toString());
    default:
        return {};
    }
}

namespace {

// The weighted sum of a data column's text: each character's code times its
// place (from 1); a product beyond a 16-bit integer overflows.
double weightedSum(QStringView text) {
    double sum = 0;
    for (qsizetype p = 0; p < text.size(); ++p) {
        const int product = static_cast<int>(p + 1) * cp1252::encodeChar(text.at(p));
        if (product > std::numeric_limits<int16_t>::max()) {
            throw Error(err::Overflow);
        }
        sum += product;
    }
    return sum;
}

// A text value as controlCodeText gives it, without copying: the text
// without its leading and trailing spaces.
QStringView trimmedSpaces(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ') {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && text.back() == u' ') {
        text.chop(1);
    }
    return text;
}

} // namespace

QString fCalculaCNumero(const db::Row& row, int k) {
    double keySum = 0;
    double dataSum = 0;
    const int last = row.size() - 1; // cNumero itself takes no part
    for (int i = 0; i < last; ++i) {
        const QVariant& value = row.value(i);
        // Text, most of a row, is read where it is (the variant shares it);
        // every other value through its control text.
        const bool plainText =
            value.typeId() == QMetaType::QString && row.column(i).type != db::ColumnType::YesNo;
        const QString owned = plainText ? value.toString() : controlCodeText(row.column(i), value);
        const QStringView text = plainText ? trimmedSpaces(owned) : QStringView(owned);
        if (i < k) {
            keySum += wholeTextNumber(text).value_or(0);
        } else {
            dataSum += weightedSum(text);
        }
    }
    return lastThreeOfSum(keySum) + lastThreeOfSum(dataSum);
}

std::optional<int> controlCodeK(const QString& table) {
    static const QHash<QString, int> ks{
        {QStringLiteral("CAB"), 5},           {QStringLiteral("DET"), 6},
        {QStringLiteral("HDET"), 7},          {QStringLiteral("ACTA"), 5},
        {QStringLiteral("FMBWCASEF"), 8},     {QStringLiteral("FQZNREDUIT"), 8},
        {QStringLiteral("FQZNDONAC"), 7},     {QStringLiteral("FMBWGNDOMRRTA"), 8},
        {QStringLiteral("FMBWBALANCE"), 5},   {QStringLiteral("FMBWVEHIC"), 7},
        {QStringLiteral("FMBWALQUILER"), 6},  {QStringLiteral("FMBWDETVAR"), 7},
        {QStringLiteral("FQZNMINERIA"), 6},   {QStringLiteral("FQZNHIDROCAR"), 6},
        {QStringLiteral("FQZNADMINH"), 6},    {QStringLiteral("FQZNDEMINH"), 6},
        {QStringLiteral("FMBWRTAFTEEXT"), 6}, {QStringLiteral("FMBWCREDITOS"), 9},
        {QStringLiteral("FMBWSOCIOS"), 7},    {QStringLiteral("FMBWMERMAS"), 8},
        {QStringLiteral("FMBWDESMEDROS"), 8}, {QStringLiteral("FMBWREGALIAS"), 7},
        {QStringLiteral("FMBWPEREXTRA"), 5},  {QStringLiteral("FMBWOPERFIN"), 6},
        {QStringLiteral("FMBWMOV_IME"), 7},   {QStringLiteral("FMBWMOVDA_IME"), 7},
        {QStringLiteral("FMBWNODOMIC"), 7}};
    const auto it = ks.find(table.toUpper());
    if (it == ks.end()) {
        return std::nullopt;
    }
    return *it;
}

} // namespace kvr
