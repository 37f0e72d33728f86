/*
 * Declares the frmAsistGastosSujRet list dialog by its name and dispatched protocol, built once on
 * first call.
 */
#include "list_dialogs.h"

namespace kvr::details {

const ListDecl& expenseList() {
    static const ListDecl decl = [] {
        ListDecl d;
        d.dialog = QStringLiteral("frmAsistGastosSujRet");
        d.protocol = dispatchedProtocol(d.dialog);
        return d;
    }();
    return decl;
}

} // namespace kvr::details
