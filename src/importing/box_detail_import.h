#pragma once

#include "retention_import.h"
#include "text_import.h"
#include "utilitarios.h"

// The import of the counterparty detail of one financial-statement box
// (frmImportarCasEF): eight fields a line; a document already in the box is
// updated and counted as modified, any other is added; the balances of 3 UIT
// or less stand in one consolidation line of type 99.
namespace kvr::importing {

// The member for box `casilla`; `uit` as read at load (uitOfPeriod).
TextImportMember boxDetailImport(db::Database& db, const cUtilitarios& util, const ReturnKey& key,
                                 const QString& casilla, double uit);

} // namespace kvr::importing
