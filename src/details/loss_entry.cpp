/*
 * Declares the extraordinary-losses entry by dialog name and its dispatched protocol only, built
 * once on first call.
 */
#include "entry_dialogs.h"

#include "detail_list.h"

namespace kvr::details {

const EntryDecl& extraordinaryLossEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmPerdidasExtraord");
        d.protocol = dispatchedProtocol(d.dialog);
        return d;
    }();
    return decl;
}

} // namespace kvr::details
