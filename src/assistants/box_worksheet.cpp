/*
 * Moves a worksheet's amount fields to and from the box rows of its range of consecutive boxes,
 * with field index i standing for box firstBox + i.
 */
#include "box_worksheet.h"

namespace kvr::assistants {

QStringList BoxWorksheet::fields() const {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << field(i);
    }
    return names;
}

void BoxWorksheet::load(AssistantDialog& dialog) const {
    const auto cells =
        details::readBoxCells(dialog.services().db, dialog.key(), range(), dialog.historyCorrel());
    for (const auto& [box, value] : cells) {
        // A stored box 523 on a worksheet with firstBox 520 fills TxtMonto_3.
        dialog.showAmount(field(box - firstBox), value);
    }
}

void BoxWorksheet::write(AssistantDialog& dialog) const {
    db::Database& db = dialog.services().db;
    // Deleting the whole range first means a field emptied since the last write leaves no old row
    // behind.
    details::deleteBoxCells(db, dialog.key(), range());
    for (int i = 0; i < count; ++i) {
        details::writeBoxCell(db, dialog.key(), QString::number(firstBox + i),
                              dialog.text(field(i)));
    }
}

} // namespace kvr::assistants
