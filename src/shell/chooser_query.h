#pragma once

#include "document_types.h"
#include "session.h"

namespace kvr {

// The list query of a return chooser: `selectFrom` (a header table as A and
// CONT as B), joined on the RUC, document type 6 on both sides, the session's
// period and form; for a user whose type is not "0" only the taxpayers whose
// CONT.USUARIO is that user; then `orderBy`.
TaxpayerQuery chooserQuery(Session& session, const QString& selectFrom, const QString& orderBy);

} // namespace kvr
