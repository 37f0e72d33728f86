#include "detail_listing.h"

#include "blank_fill.h"
#include "db_types.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr {

namespace {

constexpr int kRowsPerPage = 50;

// A new page with the listing's heading; the cursor on the row above the
// first data row.
void startPage(PrintPage& page, const ListingHeading& heading, std::optional<int> box) {
    page.newPage(page.page() + 1);
    writeHeading(page, heading, box);
    page.advance();
}

QString fitted(const cUtilitarios& util, const QString& text, Fit fit, int width) {
    switch (fit) {
    case Fit::Texto:
        return util.AjustaTexto(text, width);
    case Fit::Numero:
        return util.AjustaNumero(text, width);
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
    for (const LegendLine& line : legend.lines) {
        page.advance();
        page.text(kLegendX, page.iYTexto(),
                  job.util.AjustaTexto(QString::fromUtf8(line.code), kCodeWidth) +
                      QString::fromUtf8(line.text));
    }
}

void printListing(ReturnPrintJob& job, PrintPage& page, const DetailListing& listing,
                  std::optional<int> box) {
    if (listing.guard && !(job.counts.flags.*listing.guard)) {
        return;
    }
    startPage(page, listing.heading, box);
    QString filter = QString::fromLatin1(listing.extra);
    db::Params values;
    if (box) {
        filter += QStringLiteral(" AND VAL(CASILLA) = ?");
        values.push_back(*box);
    }
    db::Query rows = job.printed.rows(job.db, QString::fromLatin1(listing.table), filter, values);
    int onPage = 0;
    while (rows.next()) {
        if (++onPage > kRowsPerPage) {
            startPage(page, listing.heading, box);
            onPage = 1;
        }
        page.advance();
        writeColumns(page, job, rows, listing.columns);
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
    return date ? db::dayMonthYear(*date) : stored;
}

QString docTypeName(const ListingCell& cell) {
    return cell.docTypes ? cell.docTypes->name(cell.value())
                         : fTipoDocImpresion(cell.db, cell.value());
}

QString personOrBusinessName(const ListingCell& cell) {
    const db::Query& row = cell.row;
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
        page.text(300, page.iYTexto(), title, true, 9);
        page.cell(200, 11200);
        page.advance();
        break;
    case TitleStyle::AboveWithBox:
        // Str puts a blank before a positive number: "Anexo Casilla  301".
        title += vb::Str(box.value_or(0));
        [[fallthrough]];
    case TitleStyle::Above:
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

void writeColumns(PrintPage& page, const ReturnPrintJob& job, const db::Query& row,
                  std::span<const ListingColumn> columns, double size) {
    for (const ListingColumn& c : columns) {
        if (c.onNull == OnNull::Skip && row.isNull(QString::fromLatin1(c.column))) {
            continue;
        }
        page.text(c.x, page.iYTexto(), cellText(job.util, job.db, row, c, &job.docTypes()), false,
                  size);
    }
}

QString cellText(const cUtilitarios& util, db::Database& db, const db::Query& row,
                 const ListingColumn& column, const DocTypeNames* docTypes) {
    const ListingCell cell{row, db, QString::fromLatin1(column.column),
                           QString::fromLatin1(column.mask), docTypes};
    return fitted(util, column.rule(cell), column.fit, column.width);
}

void pImprimeListado(ReturnPrintJob& job, PrintPage& page, const DetailListing& listing) {
    printListing(job, page, listing, std::nullopt);
}

void pImprimeListado(ReturnPrintJob& job, const DetailListing& listing, int box) {
    PrintPage page = job.page(job.giPagina);
    printListing(job, page, listing, box);
    job.giPagina = page.page();
}

QString fTipoDocImpresion(db::Database& db, const QString& code) {
    return DocTypeNames(db).name(code);
}

} // namespace kvr
