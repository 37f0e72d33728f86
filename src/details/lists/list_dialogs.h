#pragma once

#include "detail_list.h"

#include <vector>

// The box detail lists declared on the list kit.
namespace kvr::details {

const ListDecl& creditList();             // frmLstDetalleCredReinvers, boxes 136, 125, 546, 554
const ListDecl& donationList();           // frmListDetDonaciones, box 227
const ListDecl& reorganisedCompanyList(); // frmListaDetEmpReorg, box 278 (a count)
const ListDecl& amazonInvestmentList();   // frmListDetInverAmazonia, box 150
const ListDecl& foreignTaxList();         // frmLstDetFuenteExt, box 123
const ListDecl& expenseList();            // frmAsistGastosSujRet, a beneficiary's expenses
const ListDecl& statementDetailList();    // frmAsisCasillasEF, boxes 301, 303, 304, 335, 337

// Every declared list.
std::vector<const ListDecl*> listDecls();

} // namespace kvr::details
