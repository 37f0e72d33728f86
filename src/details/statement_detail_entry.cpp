/*
 * Declares the frmAsisCasillasEFIng entry with only its dialog name and dispatched protocol, built
 * once on first call.
 */
#include "entry_dialogs.h"

#include "detail_list.h"

namespace kvr::details {

const EntryDecl& statementDetailEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmAsisCasillasEFIng");
        d.protocol = dispatchedProtocol(d.dialog);
        return d;
    }();
    return decl;
}

} // namespace kvr::details
