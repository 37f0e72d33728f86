#pragma once

#include "printout_values.h"

// The data the preview's pages print, loaded before they are drawn.
namespace kvr {

struct PreviewData {
    BoxValues sValorCasilla;
};

// Loads the stored boxes of the return (pConsulta).
PreviewData pConsulta(db::Database& db, const PrintedReturn& printed);

} // namespace kvr
