#include "db_types.h"
#include "return_print_job.h"

#include <array>

// The donations the return deducts, listed on a page of their own (index 4)
// after section 6: the donee's RUC, its name, the day and the amount of each,
// as stored; no totals. Fifty donations fill a page; more go on following
// pages under the same headings, each page with the next index.
namespace kvr {

namespace {

constexpr int kDonationsPage = 4;
constexpr int kDonationsPerPage = 50;

// A heading text of the listing, `row` rows below the first heading row.
struct DonationHeading {
    int x;
    int row;
    const char* text;
};
// A frame from the top of the first heading row, `rows` rows high.
struct DonationFrame {
    int left;
    int right;
    int rows;
};

// The RUC heading has its frame across the page, two rows high, written at
// once; the others follow. The name and amount frames reach one row below
// the headings, into the first donation's row.
constexpr DonationHeading kRucHeading{200, 0, " Número de RUC"};
constexpr DonationFrame kHeadingsFrame{150, 11000, 2};
const std::array<DonationHeading, 5> kHeadingTexts{{
    {2300, 0, "Apellidos y Nombres o Razón social"},
    {8100, 0, "Fecha de"},
    {8100, 1, "Donación"},
    {9700, 0, "Monto de"},
    {9700, 1, "Donación"},
}};
const std::array<DonationFrame, 3> kHeadingFrames{{
    {2000, 7800, 3},
    {7800, 9350, 2},
    {9350, 11000, 3},
}};

// A column of a donation's row: the stored column's text at `x`, fitted to
// `width` characters (0: as stored), then its frame. The RUC's frame spans
// the name and date columns too.
enum class ColumnText { Stored, Date };
struct DonationColumn {
    const char* column;
    int x;
    int left;
    int right;
    int width;
    ColumnText kind;
};
const std::array<DonationColumn, 4> kDonationColumns{{
    {"num_documento", 250, 150, 9350, 12, ColumnText::Stored},
    {"des_nom_razon", 2200, 2000, 7800, 0, ColumnText::Stored},
    {"fec_donacion", 7900, 7800, 9350, 12, ColumnText::Date},
    {"mto_donacion", 9400, 9350, 11000, 12, ColumnText::Stored},
}};

void headingText(PrintPage& page, const DonationHeading& heading) {
    page.text(heading.x, page.iYTexto() + heading.row * kRowHeight,
              QString::fromUtf8(heading.text));
}

void headingFrame(PrintPage& page, const DonationFrame& frame) {
    page.cell(frame.left, frame.right, frame.rows);
}

// The title and the column headings from the top of a page; the cursor is
// left on the first donation's row.
void donationsHeading(PrintPage& page) {
    page.text(300, page.iYTexto(), QStringLiteral("DETALLE DE DONACIONES"), true);
    page.cell(kFullWidth.labelLeft, kFullWidth.labelRight);
    page.advance();
    headingText(page, kRucHeading);
    headingFrame(page, kHeadingsFrame);
    for (const DonationHeading& heading : kHeadingTexts) {
        headingText(page, heading);
    }
    for (const DonationFrame& frame : kHeadingFrames) {
        headingFrame(page, frame);
    }
    page.advance(2);
}

// The text of a column as stored; a date as dd/mm/yyyy. A Null value gives
// an empty cell.
QString columnText(const db::Query& donation, const DonationColumn& column) {
    const QString stored = donation.text(QString::fromLatin1(column.column));
    if (column.kind == ColumnText::Date) {
        const auto day = db::parseDate(stored);
        return day ? db::dayMonthYear(*day) : QString();
    }
    return stored;
}

void donationRow(const ReturnPrintJob& job, PrintPage& page, const db::Query& donation) {
    for (const DonationColumn& column : kDonationColumns) {
        const QString text = columnText(donation, column);
        page.text(column.x, page.iYTexto(),
                  column.width > 0 ? job.util.AjustaNumero(text, column.width) : text);
        page.cell(column.left, column.right);
    }
    page.advance();
}

} // namespace

void pImprimeDonaciones(ReturnPrintJob& job) {
    // Listed in the order of the table's key: by donee, then by day.
    db::Query donations =
        job.printed.rows(job.db, QStringLiteral("FQZNDONAC"),
                         QStringLiteral(" ORDER BY tip_documento, num_documento, fec_donacion"));
    PrintPage page = job.page(kDonationsPage);
    page.newPage(kDonationsPage);
    donationsHeading(page);
    int onPage = 0;
    while (donations.next()) {
        if (onPage == kDonationsPerPage) {
            page.newPage(page.page() + 1);
            donationsHeading(page);
            onPage = 0;
        }
        donationRow(job, page, donations);
        ++onPage;
    }
    job.giPagina = page.page();
}

} // namespace kvr
