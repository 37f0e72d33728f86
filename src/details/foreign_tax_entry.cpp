#include "entry_dialogs.h"

namespace kvr::details {

const EntryDecl& foreignTaxEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmDetalleFuenteExt");
        return d;
    }();
    return decl;
}

} // namespace kvr::details
