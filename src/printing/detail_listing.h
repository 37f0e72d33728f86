#pragma once

#include "param_lookups.h"
#include "return_print_job.h"

#include <optional>
#include <span>
#include <vector>

// The detail listings of the return print-out, each on pages of its own
// after the complementary information. A listing is declared as data: the
// presence flag that decides whether it is printed, its heading block, the
// table it reads (a sent return's "H" twin by correl), a fixed filter and
// its columns. One procedure prints every declared listing, 50 rows a page
// under a repeated heading.
namespace kvr {

// The value of one column of the row being listed, as a cell rule reads it.
struct ListingCell {
    const db::Query& row;
    db::Database& db;
    const char* column; // its name
    int index;          // its position in the row's query, -1 when the query lacks it
    QString mask;
    const DocTypeNames* docTypes = nullptr; // the print-out's names, when it has read them

    // The stored value as text ("" for Null). A column the query lacks is
    // read by its name, which raises 3265.
    QString value() const {
        return index >= 0 ? row.text(index) : row.text(QString::fromLatin1(column));
    }
    bool isNull() const {
        return index >= 0 ? row.stored(index) == db::Stored::Null
                          : row.isNull(QString::fromLatin1(column));
    }
};
// How a column's value becomes the text of its cell.
using CellRule = QString (*)(const ListingCell& cell);

// The stored value as it stands.
QString storedText(const ListingCell& cell);
// The stored amount formatted with the column's mask ("" stays "").
QString maskedNumber(const ListingCell& cell);
// The stored date as dd/mm/yyyy ("" for Null).
QString dayMonthYearText(const ListingCell& cell);
// The short name of the stored document type.
QString docTypeName(const ListingCell& cell);

// The first N characters of the stored value.
template <int N> QString firstChars(const ListingCell& cell) {
    return cell.value().left(N);
}

// The first Length characters of the catalogue text that PARAM Numero
// gives the stored code ("" when the code has none).
template <int Numero, int Length> QString paramText(const ListingCell& cell) {
    return fValorParametro(cell.db, QStringLiteral("%1").arg(Numero, 3, 10, QChar(u'0')),
                           cell.value(), Length, 1);
}

// How a cell's text is fitted to its width: at the left (AjustaTexto),
// right-aligned as a number (AjustaNumero), filled with blanks on the right
// (RellenaTexto) or preceded by blanks, never cut (fRellenaTexto).
enum class Fit { Texto, Numero, Relleno, BlancosDelante };

// Whether a cell whose stored value is Null is written (with the text its
// rule gives) or left out, no command at all.
enum class OnNull { Write, Skip };

struct ListingColumn {
    int x;
    const char* column;
    CellRule rule;
    Fit fit;
    int width;
    const char* mask = "";
    OnNull onNull = OnNull::Write;
    // A number's cell that starts left of its column: the edge it stays clear
    // of (fitAmount), its column's rule; 0 for none.
    int leftEdge = 0;
};

// A frame of a heading block, from the row's frame y, two rows high.
struct HeadingFrame {
    int x1, x2;
};
// Where a heading's title stands: one row above the column band, not bold
// (with the listed box's number after it, "Anexo Casilla  301", when the
// listing is printed for a box), or on a row of its own, bold, size 7 and
// framed across the page, with the column band one row lower.
enum class TitleStyle { Above, AboveWithBox, Banner };
// A heading text on the first (0) or second (1) line of the heading.
struct HeadingText {
    int x;
    int line;
    const char* text;
};
// The title, the frames in the order they are drawn, then the column
// headings.
struct ListingHeading {
    const char* title;
    std::span<const HeadingFrame> frames;
    std::span<const HeadingText> texts;
    TitleStyle style = TitleStyle::Above;
};

// Lines under the last row of a listing, at x 190: the title one row
// below the last row, then each code (fitted to 5) followed by its meaning.
struct LegendLine {
    const char* code;
    const char* text;
};
struct ListingLegend {
    const char* title;
    std::span<const LegendLine> lines;
};

struct DetailListing {
    bool PresenceFlags::*guard; // nullptr: printed whenever it is called
    const ListingHeading& heading;
    const char* table;
    const char* extra; // a fixed condition (" AND ..."), "" for none
    std::span<const ListingColumn> columns;
    const ListingLegend* legend = nullptr;
};

// The heading at the page's cursor; the cursor stays where it is, or one
// row lower under a banner title. `box` is the box a listing is printed for.
void writeHeading(PrintPage& page, const ListingHeading& heading,
                  std::optional<int> box = std::nullopt);
// The text of a column's cell in a row: its rule's text fitted to its width.
// Document types are named from `docTypes` when given, else read anew.
QString cellText(const cUtilitarios& util, db::Database& db, const db::Query& row,
                 const ListingColumn& column, const DocTypeNames* docTypes = nullptr);

// A listing's columns written from the rows of one query. Each column is
// found in the query by name once, at the first row written, and read by
// its position in every row after.
class ListingColumns {
public:
    explicit ListingColumns(std::span<const ListingColumn> columns);

    // The cells of the query's current row at the cursor's text y, not bold.
    void write(PrintPage& page, const ReturnPrintJob& job, const db::Query& row, double size = 8);
    // The stored text of the `i`-th column in the query's current row.
    QString stored(const db::Query& row, db::Database& db, std::size_t i);

private:
    ListingCell cell(const db::Query& row, db::Database& db, std::size_t i,
                     const DocTypeNames* docTypes);
    std::span<const ListingColumn> columns_;
    std::vector<int> indexes_; // found at the first row
    std::vector<QString> masks_;
};

// The listing on pages of its own from the page after the current one,
// nothing at all when its flag is down; its legend follows the last row on
// the same page. The page's index is left at the listing's last page.
void pImprimeListado(ReturnPrintJob& job, PrintPage& page, const DetailListing& listing);
// The listing of one box: only the rows whose box (CASILLA, read as a
// number) is `box`, on pages of their own from the page after `giPagina`,
// which is left at the listing's last page.
void pImprimeListado(ReturnPrintJob& job, const DetailListing& listing, int box);

// A person's surnames and given names (tipo_des "1"), each followed by a
// blank but the last, or else the business name.
QString personOrBusinessName(const ListingCell& cell);

// The short name of a document type for a listing column: the type flagged
// for listings whose two-digit code matches ("6" and "06" alike), then
// "99" is "CONSOLIDADO" and "0" is "OTROS"; "" when the type has no name.
QString fTipoDocImpresion(db::Database& db, const QString& code);

// The listings of this print-out.
extern const DetailListing kDistribucionUtilidades;
// The non-domiciled expenses: always printed, 23 beneficiaries on the first
// page and 24 on every later one, with the totals after the last row.
void pImprimeNoDomiciliados(ReturnPrintJob& job, PrintPage& page);

} // namespace kvr
