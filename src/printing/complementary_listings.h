#pragma once

#include "detail_listing.h"

// The detail listings printed after the profit distribution, each on pages
// of its own, and the landscape listing of the vehicles that closes them.
namespace kvr {

// Extraordinary losses, principal partners, shrinkage (with the legend of
// who wrote the technical report) and spoilage (with the legend of before
// whom the goods were destroyed).
extern const DetailListing kPerdidasExtraordinarias;
extern const DetailListing kSocios;
extern const DetailListing kMermas;
extern const DetailListing kDesmedros;
// Royalties, financial operations administered for the taxpayer and for
// others, rentals paid and the companies of a reorganisation (box 278).
extern const DetailListing kRegalias;
extern const DetailListing kOperacionesAdministradas;
extern const DetailListing kOperacionesTerceros;
extern const DetailListing kAlquileres;
extern const DetailListing kReorganizacion;

// A listing on landscape pages: the table, the title boxed above the column
// headings (bold, size 7) and the cells of a row (size 7).
struct LandscapeListing {
    const char* table;
    const char* title;
    std::span<const HeadingText> headings;
    std::span<const ListingColumn> columns;
};
extern const LandscapeListing kVehiculos;

// The listing from page `firstPage` on, each page a sheet of its own with
// the landscape tag: 23 rows on the first page, 24 on every later one.
// Leaves giPagina at its last page.
void pImprimeListadoHorizontal(ReturnPrintJob& job, const LandscapeListing& listing, int firstPage);

} // namespace kvr
