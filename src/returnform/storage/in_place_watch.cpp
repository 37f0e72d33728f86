// The watch that keeps a working return's last save before the first row it
// writes at once is written.
#include "frm_qzn_model.h"
#include "in_place_rows.h"
#include "last_save_copy.h"
#include "working_copies.h"

namespace kvr {

void FrmQZNModel::watchWritesInPlace() {
    if (!services_.db || inPlaceWatch_) {
        return;
    }
    inPlaceWatch_ = std::make_unique<db::WriteWatch>(*services_.db, InPlaceRows::tables(), [this] {
        // A new return before it takes a taxpayer has no rows of its own yet.
        const QString ruc = keyRuc(rowsRuc());
        if (!ruc.isEmpty()) {
            last_save::keepBeforeWritingInPlace(*services_.db, ruc, services_.periodo,
                                                services_.formulario);
        }
    });
}

} // namespace kvr
