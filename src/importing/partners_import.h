#pragma once

#include "messages.h"
#include "retention_import.h"
#include "text_import.h"
#include "utilitarios.h"

// The import of the return's principal partners (frmImportarSocios): eight
// fields a line; a partner already present (same kind, document type and
// number) is updated and counted as modified, any other is added while the
// return holds fewer than 100 partners.
namespace kvr::importing {

// The member. `sRegActuales` is the number of partners the return holds; it
// grows by one for each new partner written and keeps counting from one run
// to the next. `caption` titles the message of the limit.
TextImportMember partnersImport(db::Database& db, const cUtilitarios& util, Messages& messages,
                                const QString& caption, const ReturnKey& key, int& sRegActuales);

// One run of the member: a run that fails is rolled back whole, and
// `sRegActuales` goes back to what it was before it.
ImportRun importPartners(const ImportContext& context, const cUtilitarios& util,
                         const ReturnKey& key, const QString& folder, int& sRegActuales);

} // namespace kvr::importing
