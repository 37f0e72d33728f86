#pragma once

#include "document_type_field.h"
#include "entry_frame.h"
#include "person_name_block.h"

#include <QString>
#include <functional>
#include <vector>

// Who a row names: an identity document (type and number) and a name (a
// business name, or surnames and names). The dialogs that name someone this
// way check it with the same messages in the same order.
namespace kvr::details {

struct IdentityDecl {
    DocumentTypeDecl document;
    PersonNameDecl names;
    // The declarant's RUC when it may not be named (the check is left out
    // when unset or when it gives "").
    std::function<QString(const EntryDialog&)> ownRuc = {};

    // The type of the row: the one chosen, or in Modify the stored one (member
    // sTipoDoc) when the list does not offer it, so the row is still changed in place.
    QString typeCode(const EntryDialog& e) const;
    // The name block over the dialog's controls.
    PersonNameBlock nameBlock(const EntryDialog& e) const;
};

// The usual controls (identity_controls.h): the type in "cboDocumento"
// (counterparty types, a key in the number before a type is refused), its
// name in "txtDescDoc", the number in "txtNumDoc"; the option pair "optDesc"
// choosing "TxtRazon" or "TxtApePat", "txtApeMat" and "txtNombre1"; RUC and
// other documents named either way, a RUC first by its business name.
IdentityDecl usualIdentity();

// The usual controls under the captions of their groups: the document's
// ("Documento") over its type, the type's name and the number, then the
// name's ("Nombre o Razón Social") over its options and its fields. The
// controls are the name-kind options and the two captions; the rows, the
// order they stand in.
std::vector<ControlDef> identityGroupControls();
QStringList identityGroupRows();

// The checks, first to last: no number, no type, a number wrong for its
// type, a RUC with a wrong check digit, the declarant's own RUC (when
// declared), no business name, no surname or names (the text of rule 8 of
// the ERROR table).
std::vector<EntryCheck> identityChecks(const IdentityDecl& decl);

// The type combo kept in the key column "tipo_doc" as a plain number of the
// row's type (see IdentityDecl::typeCode); member sTipoDoc hands over the
// type of the row to modify. `decl` outlives the dialogs.
FieldDecl identityTypeKey(FieldDecl field, const IdentityDecl& decl);
// The name block kept in its columns (see PersonNameBlock::values and load),
// declared on the block's first field; `decl` outlives the dialogs.
FieldDecl identityNames(FieldDecl field, const IdentityDecl& decl);

} // namespace kvr::details
