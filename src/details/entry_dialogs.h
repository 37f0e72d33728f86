#pragma once

#include "entry_frame.h"

#include <vector>

// The entry dialogs declared on the entry frame.
namespace kvr::details {

const EntryDecl& reorganisedCompanyEntry(); // frmDetEmpresasReorg, box 278
const EntryDecl& amazonInvestmentEntry();   // frmDetInverAmazoniaIng, box 150

// Every declared entry dialog.
std::vector<const EntryDecl*> entryDecls();

} // namespace kvr::details
