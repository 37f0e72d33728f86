#include "entry_dialogs.h"

namespace kvr::details {

const EntryDecl& donationEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmDetalleDonaciones");
        return d;
    }();
    return decl;
}

} // namespace kvr::details
