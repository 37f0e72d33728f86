#include "detail_listing.h"

#include "blank_fill.h"
#include "db_types.h"
#include "vb_format.h"
#include "vb_text.h"

namespace kvr {

namespace {

constexpr int kRowsPerPage = 50;

// A new page with the listing's heading; the cursor on the row above the
// first data row.
void startPage(PrintPage& page, const ListingHeading& heading) {
    page.newPage(page.page() + 1);
    writeHeading(page, heading);
    page.advance();
}

QString fitted(const ReturnPrintJob& job, const QString& text, Fit fit, int width) {
    switch (fit) {
    case Fit::Texto:
        return job.util.AjustaTexto(text, width);
    case Fit::Numero:
        return job.util.AjustaNumero(text, width);
    case Fit::Relleno:
        return job.util.RellenaTexto(text, width, QStringLiteral(" "));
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
    return fTipoDocImpresion(cell.db, cell.value());
}

void writeHeading(PrintPage& page, const ListingHeading& heading) {
    page.text(250, page.iYTexto() - kRowHeight, QString::fromUtf8(heading.title));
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
        const ListingCell cell{row, job.db, QString::fromLatin1(c.column),
                               QString::fromLatin1(c.mask)};
        if (c.onNull == OnNull::Skip && row.isNull(cell.column)) {
            continue;
        }
        page.text(c.x, page.iYTexto(), fitted(job, c.rule(cell), c.fit, c.width), false, size);
    }
}

void pImprimeListado(ReturnPrintJob& job, PrintPage& page, const DetailListing& listing) {
    if (!(job.counts.flags.*listing.guard)) {
        return;
    }
    startPage(page, listing.heading);
    db::Query rows = job.printed.rows(job.db, QString::fromLatin1(listing.table),
                                      QString::fromLatin1(listing.extra));
    int onPage = 0;
    while (rows.next()) {
        if (++onPage > kRowsPerPage) {
            startPage(page, listing.heading);
            onPage = 1;
        }
        page.advance();
        writeColumns(page, job, rows, listing.columns);
    }
    if (listing.legend != nullptr) {
        writeLegend(page, job, *listing.legend);
    }
}

QString fTipoDocImpresion(db::Database& db, const QString& code) {
    const QString twoDigits = QStringLiteral("00");
    const QString wanted = vb::Format(vb::Trim(code), twoDigits);
    QString name;
    db::Query types =
        db.query(QStringLiteral("SELECT Argumento, substr(Funcion, 32, 11) FROM PARAM "
                                "WHERE Numero = '044' AND substr(Funcion, 82, 1) = '1'"));
    while (types.next()) {
        if (vb::Format(vb::Trim(types.text(0)), twoDigits) == wanted) {
            name = vb::Trim(types.text(1));
            break;
        }
    }
    if (code == u"99") {
        name = QStringLiteral("CONSOLIDADO");
    } else if (code == u"0") {
        name = QStringLiteral("OTROS");
    }
    return name;
}

} // namespace kvr
