/*
 * Declares the frmGastosNoDomDet entry dialog by its name and dispatched protocol only, built once
 * on first call.
 */
#include "entry_dialogs.h"

#include "detail_list.h"

namespace kvr::details {

const EntryDecl& expenseEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmGastosNoDomDet");
        d.protocol = dispatchedProtocol(d.dialog);
        return d;
    }();
    return decl;
}

} // namespace kvr::details
