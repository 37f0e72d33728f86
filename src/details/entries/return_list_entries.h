#pragma once

#include "entry_frame.h"
#include "return_form_link.h"
#include "vb_number.h"

#include <QVariant>

// Pieces shared by the entry dialogs that the return form's own lists open
// (vehicles, financial operations, partners).
namespace kvr::details {

// Refreshes a list of the return form after the dialog wrote its rows;
// nothing happens when no return form is shown.
inline void refreshReturnList(const EntryDialog& dialog, ReturnList list) {
    if (ReturnFormLink* form = dialog.services().returnForm) {
        form->refreshList(list);
    }
}

// A numeric key handed over as text: its value, or Null when it is no
// number (which matches no stored row).
inline QVariant numericKey(const QString& text) {
    return vb::ToNumber(text) ? QVariant(text) : QVariant();
}

} // namespace kvr::details
