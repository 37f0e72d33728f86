/*
 * Declares the frmAsisCasillasEF list with only its dialog name and dispatched protocol, built
 * once.
 */
#include "list_dialogs.h"

namespace kvr::details {

const ListDecl& statementDetailList() {
    static const ListDecl decl = [] {
        ListDecl d;
        d.dialog = QStringLiteral("frmAsisCasillasEF");
        d.protocol = dispatchedProtocol(d.dialog);
        return d;
    }();
    return decl;
}

} // namespace kvr::details
