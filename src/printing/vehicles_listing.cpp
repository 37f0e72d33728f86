#include "complementary_listings.h"
#include "listing_texts.h"

#include <array>

// The vehicles declared by the taxpayer, on landscape pages of their own:
// the boxed title, the column headings and 23 rows on the first page, 24 on
// every later one.
namespace kvr {

namespace {

constexpr double kVehiclesTextSize = 7;
constexpr double kTitleSize = 13;
constexpr int kLeft = 290;
constexpr int kRight = 15200;
constexpr int kTitleTop = 2160;
constexpr int kTitleX = 4800;
constexpr int kTitleY = 2260;
// A continuation page starts before the row that would be the 24th on it.
constexpr int kBreakAt = 24;

// Where the boxes of a page stand: the title box ends where the heading box
// starts, the headings are written at that y and the rows follow from
// `rowsFrom` (the y before the first row, or of the first row).
struct PageBoxes {
    int headingTop;
    int headingBottom;
    int rowsFrom;
};
constexpr PageBoxes kFirstPage{2530, 2800, 2600};
constexpr PageBoxes kLaterPage{2560, 2830, 2830};

const QString kLandscape = QStringLiteral("<!Orientacion!>H<!/Orientacion!>");

// A fresh sheet in landscape with the boxed title.
void startSheet(ReturnPrintJob& job, PrintPage& page, const LandscapeListing& listing, int index,
                const PageBoxes& boxes) {
    page.newPage(index);
    job.target.tag(kLandscape);
    page.frame(kLeft, kTitleTop, kRight, boxes.headingTop);
    page.text(kTitleX, kTitleY, QString::fromUtf8(listing.title), true, kTitleSize);
}

// The boxed column headings; the cursor on `rowsFrom`.
void writeHeadings(PrintPage& page, const LandscapeListing& listing, const PageBoxes& boxes) {
    page.frame(kLeft, boxes.headingTop, kRight, boxes.headingBottom);
    for (const HeadingText& h : listing.headings) {
        page.text(h.x, boxes.headingTop, QString::fromUtf8(h.text), true, kVehiclesTextSize);
    }
    page.at(boxes.rowsFrom);
}

QString category(const ListingCell& cell) {
    return fDescripcionCategoria(cell.value());
}

const std::array<HeadingText, 5> kVehiculosHeadings{{
    {300, 0, "Categoría"},
    {4400, 0, "Placa"},
    {7300, 0, "Marca"},
    {10900, 0, "Año Adquisición"},
    {13200, 0, "% de Depreciación"},
}};

// A make of its 40 characters ends before the year.
const std::array<ListingColumn, 5> kVehiculosColumns{{
    {300, "cod_categ", category, Fit::Relleno, 17},
    {4400, "des_placa", storedText, Fit::Relleno, 20},
    {7300, "des_marca", storedText, Fit::Relleno, 40},
    {10900, "anho_adquisic", storedText, Fit::Relleno, 4},
    {13200, "por_deprec", maskedNumber, Fit::BlancosDelante, 15, "###,##0.00"},
}};

} // namespace

const LandscapeListing kVehiculos{"FMBWVEHIC", "DECLARACION DE IDENTIFICACION DE VEHICULOS",
                                  kVehiculosHeadings, kVehiculosColumns};

void pImprimeListadoHorizontal(ReturnPrintJob& job, const LandscapeListing& listing,
                               int firstPage) {
    PrintPage page = job.page(firstPage);
    startSheet(job, page, listing, firstPage, kFirstPage);
    db::Query rows = job.printed.rows(job.db, QString::fromLatin1(listing.table));
    // Without rows the title stands alone.
    if (rows.next()) {
        writeHeadings(page, listing, kFirstPage);
        ListingColumns columns(listing.columns);
        int onPage = 0;
        do {
            page.advance();
            if (++onPage == kBreakAt) {
                startSheet(job, page, listing, page.page() + 1, kLaterPage);
                writeHeadings(page, listing, kLaterPage);
                onPage = 0;
            }
            columns.write(page, job, rows, kVehiclesTextSize);
        } while (rows.next());
    }
    job.giPagina = page.page();
}

} // namespace kvr
