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
const EntryDecl& retentionEntry();         // frmRetDistribucionUtil, profit-distribution retentions
const EntryDecl& nonDomiciledEntry();      // frmNoDomic, non-domiciled beneficiaries
const EntryDecl& expenseEntry();           // frmGastosNoDomDet, a beneficiary's expenses
const EntryDecl& trustEntry();             // frmFideicomiso, trusts
const EntryDecl& extraordinaryLossEntry(); // frmPerdidasExtraord, extraordinary losses
const EntryDecl& vehicleEntry();           // frmDetVehiculos, vehicles
const EntryDecl& financialOperationEntry(); // frmOperacFinancieras, financial operations
const EntryDecl& partnerEntry();            // frmDetalleSocios, partners
const EntryDecl& statementDetailEntry();    // frmAsisCasillasEFIng, boxes 301, 303, 304, 335, 337
const EntryDecl& shrinkageEntry();          // frmDetalleMermas, shrinkage
const EntryDecl& writeOffEntry();           // frmDetalleDesmedros, stock write-offs
const EntryDecl& royaltyEntry();            // frmDetalleRegalias, royalties
const EntryDecl& rentalEntry();             // frmDetalleAlquileres, rentals

// Every declared entry dialog.
std::vector<const EntryDecl*> entryDecls();

} // namespace kvr::details
