#pragma once

#include "preview_job.h"

namespace kvr {

// The non-domiciled beneficiaries of the return (FMBWNODOMIC, or its history
// twin by correl for a sent return) in name order, their texts fitted as
// page 5 prints them.
std::vector<NoDomiciliado> fNoDomiciliados(db::Database& db, const cUtilitarios& util,
                                           const PrintedReturn& printed);

// Page 5 (page index 4): the losses heading block, the non-domiciled
// beneficiaries under their headings, two lines each, with continuation
// pages as the list grows (13 on page 5, 24 on each further page), and the
// totals of the three amounts after the last one. Leaves in `iUltimaHoja`
// the last page it started.
void pHoja5(PreviewJob& job);

} // namespace kvr
