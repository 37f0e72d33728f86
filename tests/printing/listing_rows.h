#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The stored rows of a listing whose cells take every length their columns
// take: the listing checks of the print-out and of the preview store them.
namespace kvr::test {

// The stored values of a cell of a listing, one for each row from 0; the
// first `count` rows hold every one.
struct CellValues {
    int count;
    std::function<QString(int row)> at;
};

// Texts of every length from one to `longest` characters; the letter
// changes from one round of lengths to the next, so that the rows' keys
// differ.
inline CellValues textsUpTo(int longest) {
    return {longest, [longest](int row) {
                return QString(row % longest + 1, QChar(u'A' + (row / longest) % 26));
            }};
}

// Amounts of every length the entries take, one to twelve digits, positive
// then negative.
inline CellValues everyAmount() {
    return {24, [](int row) {
                const int n = row % 24;
                return (n < 12 ? QString() : QStringLiteral("-")) + QString(n % 12 + 1, u'9');
            }};
}

inline CellValues oneOf(const QStringList& values) {
    return {static_cast<int>(values.size()),
            [values](int row) { return values.at(row % values.size()); }};
}

// Every document type the catalogue names for listings, and the two named
// without it.
inline CellValues everyDocumentType() {
    return oneOf(
        {"0", "1", "2", "3", "4", "6", "7", "8", "10", "11", "12", "13", "14", "15", "99"});
}

// Days of the year, each ten characters as printed.
inline CellValues someDays() {
    return oneOf({"2006-01-31", "2006-02-28", "2006-03-15", "2006-04-30", "2006-05-01",
                  "2006-06-30", "2006-07-28", "2006-08-31", "2006-09-01", "2006-10-31",
                  "2006-11-30", "2006-12-31", "2005-12-01"});
}

// The rows of catalogue `numero` that name a code of every length from one
// to 45 characters (the longest the catalogue holds), under the codes C1,
// C2...; everyCatalogueName gives those codes.
inline constexpr int kLongestCatalogueName = 45;
inline QStringList catalogueNames(const char* numero) {
    QStringList rows;
    for (int n = 1; n <= kLongestCatalogueName; ++n) {
        rows << QStringLiteral("PARAM|Numero=%1|Argumento=C%2|Funcion=%3")
                    .arg(QString::fromLatin1(numero))
                    .arg(n)
                    .arg(QString(n, u'N'));
    }
    return rows;
}
inline CellValues everyCatalogueName() {
    return {kLongestCatalogueName,
            [](int row) { return QStringLiteral("C%1").arg(row % kLongestCatalogueName + 1); }};
}

// The stored columns of a listing's cells, each with the values it takes.
using CellColumns = std::vector<std::pair<const char*, CellValues>>;

// As many rows as the longest list of values needs.
inline int rowsFor(const CellColumns& columns) {
    int count = 0;
    for (const auto& column : columns) {
        count = std::max(count, column.second.count);
    }
    return count;
}

// `count` rows of `table` ("TABLE|column=value|..."), each with the return's
// `key`, the columns every row holds (`fixed`, "%1" the row's number) and
// each of `columns` at its value for the row.
inline QStringList listingRows(const char* table, const QString& key, const QString& fixed,
                               const CellColumns& columns, int count) {
    QStringList rows;
    for (int r = 0; r < count; ++r) {
        QString row = QString::fromLatin1(table) + u'|' + key;
        if (!fixed.isEmpty()) {
            row += QString(fixed).replace(QStringLiteral("%1"), QString::number(r + 1)) + u'|';
        }
        QStringList cells;
        for (const auto& [column, values] : columns) {
            cells << QStringLiteral("%1=%2").arg(QString::fromLatin1(column), values.at(r));
        }
        rows << row + cells.join(u'|');
    }
    return rows;
}

// The non-domiciled beneficiaries of the print-out and of the preview's page
// 5: the stored columns of their cells, and the heading each cell stands
// under, in the order the cells are drawn (the name, country and address,
// then the document and the three amounts).
inline CellColumns nonDomiciledCells() {
    return {{"Beneficiario", textsUpTo(25)}, {"cod_pais", everyCatalogueName()},
            {"direccion", textsUpTo(30)},    {"tipo_doc", textsUpTo(15)},
            {"nro_doc", textsUpTo(15)},      {"No_retencion", everyAmount()},
            {"retencion", everyAmount()},    {"mto_retenido", everyAmount()}};
}
inline const QStringList kNonDomiciledHeadings{"Beneficiario", "Pais",           "Dirección",
                                               "Documento",    "Nro. Documento", "Retención S/.",
                                               "Retención",    "Monto Retenido"};

} // namespace kvr::test
