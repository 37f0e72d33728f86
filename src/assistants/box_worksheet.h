#pragma once

#include "assistant_dialog.h"
#include "box_cells.h"

#include <QString>

// A worksheet whose amount fields TxtMonto_0, TxtMonto_1, ... are kept as box
// rows of the return under consecutive box numbers: field i is the box
// firstBox + i, and the dialog owns that range of boxes.
namespace kvr::assistants {

struct BoxWorksheet {
    int firstBox = 0;
    int count = 0;

    static QString field(int index) { return QStringLiteral("TxtMonto_%1").arg(index); }
    QStringList fields() const;
    int lastBox() const { return firstBox + count - 1; }
    details::BoxRanges range() const { return {{firstBox, lastBox()}}; }

    // Shows the stored rows (a sent copy's in history mode) in their fields,
    // in their resting form; each fill runs the field's change handler.
    void load(AssistantDialog& dialog) const;
    // Replaces the stored rows of the range by the fields: an empty field
    // has no row.
    void write(AssistantDialog& dialog) const;
};

} // namespace kvr::assistants
