#include "preview_data.h"

namespace kvr {

PreviewData pConsulta(db::Database& db, const PrintedReturn& printed) {
    return {pCargaValores(db, printed).gaCasillas};
}

} // namespace kvr
