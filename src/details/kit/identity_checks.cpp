/*
 * Builds the usual identity declaration of the detail dialogs and turns it into ordered checks,
 * group layout and stored fields. usualIdentity fills an IdentityDecl with the shared control
 * names. identityChecks wraps that declaration in EntryCheck predicates that read the dialog again
 * each time they run. identityTypeKey and identityNames bind a field's read and load to the
 * declaration's typeCode and name block. Because the number checks and the stored key column both
 * resolve the type through typeCode, they always see the same type.
 */
#include "identity_checks.h"

#include "identity_controls.h"
#include "param_lookups.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr::details {

IdentityDecl usualIdentity() {
    IdentityDecl decl;
    decl.document.combo = identity::kDocumentType;
    decl.document.number = identity::kDocumentNumber;
    decl.document.position = kContextCounterparty;
    decl.document.description = identity::kDocumentTypeName;
    decl.document.noTypeMessage = QStringLiteral("Tipo de Documento Inválido");
    // Types "06" and "00" may be named either way, and only "06" starts as a business name.
    // businessOnly is empty, so every other type opens surnames and names only.
    decl.names = {.choice = identity::kNameChoice,
                  .businessName = identity::kBusinessName,
                  .paternal = identity::kPaternalSurname,
                  .maternal = identity::kMaternalSurname,
                  .names = identity::kGivenNames,
                  .eitherWay = {QStringLiteral("06"), QStringLiteral("00")},
                  .businessFirst = {QStringLiteral("06")},
                  .businessOnly = {},
                  .enterMovesOn = true};
    return decl;
}

namespace {

const QString kDocumentGroup = QStringLiteral("FraDocumento1");
const QString kNameGroup = QStringLiteral("fraDesc");

} // namespace

std::vector<ControlDef> identityGroupControls() {
    return {nameChoiceControl(identity::kNameChoice),
            groupCaption(kDocumentGroup, QStringLiteral("Documento")),
            groupCaption(kNameGroup, QStringLiteral("Nombre o Razón Social"))};
}

QStringList identityGroupRows() {
    return {kDocumentGroup,
            identity::kDocumentType,
            identity::kDocumentTypeName,
            identity::kDocumentNumber,
            kNameGroup,
            identity::kNameChoice,
            identity::kBusinessName,
            identity::kPaternalSurname,
            identity::kMaternalSurname,
            identity::kGivenNames};
}

QString IdentityDecl::typeCode(const EntryDialog& e) const {
    const QString chosen = documentTypeCode(e.combo(document.combo).text());
    // An empty choice falls back to the stored type only when the entry is not new. A new entry
    // with no choice gets "", and the type check then fails.
    if (!chosen.isEmpty() || e.isNew()) {
        return chosen;
    }
    const QString stored = vb::Trim(e.memberText(QStringLiteral("sTipoDoc")));
    // The stored member is trimmed and passed through Val and CStr before twoDigitCode, so padding
    // and leading zeros are dropped. For example, " 06 " trims to "06", Val gives 6, and CStr
    // gives "6".
    return stored.isEmpty() ? QString() : twoDigitCode(vb::CStr(vb::Val(stored)));
}

// A fresh block is built on each call, so it always reflects the current controls and nothing is
// cached.
PersonNameBlock IdentityDecl::nameBlock(const EntryDialog& e) const {
    // The block only reads the controls here.
    return PersonNameBlock(names, const_cast<EntryDialog&>(e));
}

std::vector<EntryCheck> identityChecks(const IdentityDecl& decl) {
    const QString number = decl.document.number;
    // rule builds a predicate that runs checkDocumentNumber in full and fires only when the
    // verdict equals the one given. Each failure kind gets its own message while all of them share
    // one evaluation.
    const auto rule = [decl](NumberRule failing) {
        return [decl, failing](const EntryDialog& e) {
            const QString own = decl.ownRuc ? decl.ownRuc(e) : QString();
            return checkDocumentNumber(e.services().db, e.services().util, decl.typeCode(e),
                                       e.fieldText(decl.document.number), own) == failing;
        };
    };
    const QString invalidNumber = QStringLiteral("Número de Documento Inválido");
    // The vector order is the order of the checks: an empty number comes before a missing type,
    // and the format checks that depend on the type come after it.
    std::vector<EntryCheck> checks{
        {rule(NumberRule::Empty), invalidNumber, number},
        {[decl](const EntryDialog& e) { return decl.typeCode(e).isEmpty(); },
         QStringLiteral("Tipo de Documento Inválido"), decl.document.combo},
        {rule(NumberRule::InvalidNumber), invalidNumber, number},
        {rule(NumberRule::InvalidRuc), QStringLiteral("Número de RUC es Invalido"), number},
    };
    // The own-RUC entry is added only when a provider is set, so the list has six or seven
    // entries.
    if (decl.ownRuc) {
        checks.push_back({rule(NumberRule::OwnRuc),
                          QStringLiteral("El número de RUC no puede ser igual al del declarante."),
                          number});
    }
    checks.push_back({[decl](const EntryDialog& e) {
                          return decl.nameBlock(e).missing() == NameGap::BusinessName;
                      },
                      QStringLiteral("Ingrese Razón Social"), decl.names.businessName});
    // No fixed message is given here. The last lambda fetches it through fMensajeError with 8 from
    // the dialog's database, and the check is reported against the paternal-surname field.
    checks.push_back({[decl](const EntryDialog& e) {
                          return decl.nameBlock(e).missing() == NameGap::PersonNames;
                      },
                      QString(), decl.names.paternal,
                      [](const EntryDialog& e) { return fMensajeError(e.services().db, 8); }});
    return checks;
}

FieldDecl identityTypeKey(FieldDecl field, const IdentityDecl& decl) {
    field = documentTypeKey(std::move(field), decl.document, QStringLiteral("tipo_doc"),
                            QStringLiteral("sTipoDoc"));
    // The column is written as a number and read through typeCode. A Modify whose stored type the
    // list does not offer therefore writes the stored type back.
    field.column.written = Written::Number;
    // decl is captured by reference here and in identityNames, which is why the declaration must
    // outlive the dialogs.
    field.column.read = [&decl](const EntryDialog& e) { return decl.typeCode(e); };
    return field;
}

FieldDecl identityNames(FieldDecl field, const IdentityDecl& decl) {
    // Both directions build a fresh name block, and values and load use the default NameColumns.
    return storedBlock(
        std::move(field), [&decl](const EntryDialog& e) { return decl.nameBlock(e).values(); },
        [&decl](EntryDialog& e, const ColumnValues& row) { decl.nameBlock(e).load(row); });
}

} // namespace kvr::details
