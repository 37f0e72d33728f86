#include "entry_dialogs.h"

namespace kvr::details {

const EntryDecl& creditEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmDetalleCredReinversIng");
        return d;
    }();
    return decl;
}

} // namespace kvr::details
