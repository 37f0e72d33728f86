/*
 * Fills the form's boxes that total a detail list. showBoxListTotal does nothing without a
 * database, a list declared for the box, a RUC for the working rows and an enabled box; only a
 * non-empty total replaces the box's text. showEveryListTotal runs this over every declared list,
 * then recalculates boxes 126, 128, 130 and 131.
 */
#include "box_list_boxes.h"

#include "box_list_totals.h"
#include "frm_qzn_model.h"

#include <utility>

namespace kvr {

void showBoxListTotal(FrmQZNModel& form, int box) {
    db::Database* db = form.services().db;
    const BoxListTotal* list = boxListTotalOf(box);
    const QString ruc = form.rowsRuc();
    if (!db || !list || ruc.isEmpty() || !std::as_const(form).boxes().box(box).enabled) {
        return;
    }
    const QString total =
        boxListTotal(*db, *list, ruc, form.services().periodo, form.services().formulario);
    if (!total.isEmpty()) {
        form.boxes().setText(box, total);
    }
}

void showEveryListTotal(FrmQZNModel& form) {
    for (const BoxListTotal& list : boxListTotals()) {
        showBoxListTotal(form, list.box);
    }
    form.Calcular126(126);
    form.Calcular128(128);
    form.Calcular130(130);
    form.Calcular131(131);
}

} // namespace kvr
