/*
 * Prints the detail listings that are declared as data. printListing checks the listing's presence
 * flag, opens a page with the heading, and queries the listing's table, optionally limited to one
 * box. It writes the rows through ListingColumns and starts a new page, with the heading repeated,
 * after every 50 rows. Each cell's text comes from its column's rule applied to a ListingCell,
 * then fitted to the column's width by its Fit. The two pImprimeListado overloads differ only in
 * where the page comes from: the caller's page, or giPagina's page, whose index is written back
 * afterwards.
 */
#include "detail_listing.h"

#include "blank_fill.h"
#include "db_types.h"
#include "fitted_amount.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr {

namespace {

// Rows a page holds before the heading is repeated on a new page.
constexpr int kRowsPerPage = 50;

// A new page with the listing's heading; the cursor on the row above the
// first data row.
void startPage(PrintPage& page, const ListingHeading& heading, std::optional<int> box) {
    // Always moves to the next page index, so a listing never shares a page with what came before
    // it.
    page.newPage(page.page() + 1);
    writeHeading(page, heading, box);
    page.advance();
}

QString fitted(const cUtilitarios& util, const QString& text, const ListingColumn& column) {
    const int width = column.width;
    // BlancosDelante falls out of the switch to fRellenaTexto. A number whose column has a
    // leftEdge is fitted by fitAmount against that edge and the column's x.
    switch (column.fit) {
    case Fit::Texto:
        return util.AjustaTexto(text, width);
    case Fit::Numero:
        return column.leftEdge > 0 ? fitAmount(util, text, width, column.x, column.leftEdge)
                                   : util.AjustaNumero(text, width);
    case Fit::Relleno:
        return util.RellenaTexto(text, width, QStringLiteral(" "));
    case Fit::BlancosDelante:
        break;
    }
    return fRellenaTexto(text, width);
}

void writeLegend(PrintPage& page, const ReturnPrintJob& job, const ListingLegend& legend) {
    constexpr int kLegendX = 190;
    constexpr int kCodeWidth = 5;
    page.advance(2);
    page.text(kLegendX, page.iYTexto(), QString::fromUtf8(legend.title));
    // Each line advances one row before it is written, so the codes stack under the title.
    for (const LegendLine& line : legend.lines) {
        page.advance();
        page.text(kLegendX, page.iYTexto(),
                  job.util.AjustaTexto(QString::fromUtf8(line.code), kCodeWidth) +
                      QString::fromUtf8(line.text));
    }
}

void printListing(ReturnPrintJob& job, PrintPage& page, const DetailListing& listing,
                  std::optional<int> box) {
    // guard is a member pointer into the presence flags. When that flag is down, nothing is
    // printed and no page is started, so the page index stays where it was.
    if (listing.guard && !(job.counts.flags.*listing.guard)) {
        return;
    }
    startPage(page, listing.heading, box);
    QString filter = QString::fromLatin1(listing.extra);
    db::Params values;
    if (box) {
        // The box condition is appended after the fixed extra condition, and its value is bound
        // positionally as the query's parameter.
        filter += QStringLiteral(" AND VAL(CASILLA) = ?");
        values.push_back(*box);
    }
    db::Query rows = job.printed.rows(job.db, QString::fromLatin1(listing.table), filter, values);
    ListingColumns columns(listing.columns);
    int onPage = 0;
    while (rows.next()) {
        // The 51st row opens a new page and counts as its first row. For example, 120 rows print
        // as 50, 50 and 20, under three headings.
        if (++onPage > kRowsPerPage) {
            startPage(page, listing.heading, box);
            onPage = 1;
        }
        // The cursor advances before each row is written, so the first row lands one row below
        // where startPage left the cursor.
        page.advance();
        columns.write(page, job, rows);
    }
    if (listing.legend != nullptr) {
        writeLegend(page, job, *listing.legend);
    }
}

} // namespace

QString storedText(const ListingCell& cell) {
    return cell.value();
}

QString maskedNumber(const ListingCell& cell) {
    return vb::Format(cell.value(), cell.mask);
}

QString dayMonthYearText(const ListingCell& cell) {
    const QString stored = cell.value();
    const auto date = db::parseDate(stored);
    // An empty or unparseable value is returned as it was stored.
    return date ? db::dayMonthYear(*date) : stored;
}

QString docTypeName(const ListingCell& cell) {
    // Reuses the names the print-out has already read, when they are given. Otherwise each call
    // builds a new lookup through fTipoDocImpresion.
    return cell.docTypes ? cell.docTypes->name(cell.value())
                         : fTipoDocImpresion(cell.db, cell.value());
}

QString personOrBusinessName(const ListingCell& cell) {
    const db::Query& row = cell.row;
    // tipo_des is trimmed before the comparison, so a padded "1" still selects the person's names.
    return vb::Trim(row.text(QStringLiteral("tipo_des"))) == u"1"
               ? row.text(QStringLiteral("des_apellido_p")) + u' ' +
                     row.text(QStringLiteral("des_apellido_m")) + u' ' +
                     row.text(QStringLiteral("des_nombres"))
               : row.text(QStringLiteral("des_razon"));
}

void writeHeading(PrintPage& page, const ListingHeading& heading, std::optional<int> box) {
    QString title = QString::fromUtf8(heading.title);
    switch (heading.style) {
    case TitleStyle::Banner:
        // At 7 points the longest banner, of 110 characters, stands inside
        // its frame.
        page.text(300, page.iYTexto(), title, true, 7);
        page.cell(200, 11200);
        page.advance();
        break;
    case TitleStyle::AboveWithBox:
        // Str puts a blank before a positive number: "Anexo Casilla  301".
        title += vb::Str(box.value_or(0));
        [[fallthrough]];
    case TitleStyle::Above:
        // Above titles go one row above the cursor, so the cursor stays on the column band.
        page.text(250, page.iYTexto() - kRowHeight, title);
        break;
    }
    for (const HeadingFrame& f : heading.frames) {
        page.cell(f.x1, f.x2, 2);
    }
    for (const HeadingText& t : heading.texts) {
        page.text(t.x, page.iYTexto() + t.line * kRowHeight, QString::fromUtf8(t.text));
    }
}

QString cellText(const cUtilitarios& util, db::Database& db, const db::Query& row,
                 const ListingColumn& column, const DocTypeNames* docTypes) {
    // Unlike ListingColumns, this looks up the column's position by name on every call.
    const ListingCell cell{row,
                           db,
                           column.column,
                           row.indexOf(QString::fromLatin1(column.column)),
                           QString::fromLatin1(column.mask),
                           docTypes};
    return fitted(util, column.rule(cell), column);
}

ListingColumns::ListingColumns(std::span<const ListingColumn> columns) : columns_(columns) {
    masks_.reserve(columns.size());
    for (const ListingColumn& c : columns) {
        masks_.push_back(QString::fromLatin1(c.mask));
    }
}

ListingCell ListingColumns::cell(const db::Query& row, db::Database& db, std::size_t i,
                                 const DocTypeNames* docTypes) {
    // Filled on the first call only. Later rows reuse these positions, which relies on every row
    // coming from the same query.
    if (indexes_.size() != columns_.size()) {
        indexes_.clear();
        for (const ListingColumn& c : columns_) {
            indexes_.push_back(row.indexOf(QString::fromLatin1(c.column)));
        }
    }
    return {row, db, columns_[i].column, indexes_[i], masks_[i], docTypes};
}

void ListingColumns::write(PrintPage& page, const ReturnPrintJob& job, const db::Query& row,
                           double size) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const ListingColumn& c = columns_[i];
        // The Null check builds the cell without document type names. The cell is rebuilt with
        // job.docTypes only for the rule that produces the written text.
        if (c.onNull == OnNull::Skip && cell(row, job.db, i, nullptr).isNull()) {
            continue;
        }
        const QString text = c.rule(cell(row, job.db, i, &job.docTypes()));
        page.text(c.x, page.iYTexto(), fitted(job.util, text, c), false, size);
    }
}

QString ListingColumns::stored(const db::Query& row, db::Database& db, std::size_t i) {
    return cell(row, db, i, nullptr).value();
}

void pImprimeListado(ReturnPrintJob& job, PrintPage& page, const DetailListing& listing) {
    printListing(job, page, listing, std::nullopt);
}

void pImprimeListado(ReturnPrintJob& job, const DetailListing& listing, int box) {
    // Opens giPagina's page; startPage then prints the listing from the page after it.
    PrintPage page = job.page(job.giPagina);
    printListing(job, page, listing, box);
    job.giPagina = page.page();
}

QString fTipoDocImpresion(db::Database& db, const QString& code) {
    // Builds a new DocTypeNames lookup on each call.
    return DocTypeNames(db).name(code);
}

} // namespace kvr
