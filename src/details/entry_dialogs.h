#pragma once

#include "entry_frame.h"

#include <vector>

// The entry dialogs declared on the entry frame.
namespace kvr::details {

const EntryDecl& reorganisedCompanyEntry(); // frmDetEmpresasReorg, box 278
const EntryDecl& amazonInvestmentEntry();   // frmDetInverAmazoniaIng, box 150
const EntryDecl& donationEntry();           // frmDetalleDonaciones, box 227
const EntryDecl& foreignTaxEntry();         // frmDetalleFuenteExt, box 123
const EntryDecl& creditEntry();             // frmDetalleCredReinversIng, boxes 136, 125, 546, 554

// Every declared entry dialog.
std::vector<const EntryDecl*> entryDecls();

} // namespace kvr::details
