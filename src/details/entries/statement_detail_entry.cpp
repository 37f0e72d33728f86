#include "detail_list.h"
#include "entry_dialogs.h"
#include "identity_checks.h"
#include "identity_controls.h"
#include "row_mapping.h"
#include "uit.h"
#include "vb_number.h"
#include "vb_text.h"

// One counterparty of a financial-statement box (301, 303, 304, 335 or 337),
// a row of TMPFMBWCASEF: its identity document, its name (a business name or
// surnames and names) and its balance at the end of the year. A counterparty
// is listed alone only with a balance above 3 UIT; the smaller balances of a
// box are declared together in its one consolidated row (type 99), whose
// number and name are fixed.
namespace kvr::details {

namespace {

const QString kSaldo = QStringLiteral("txtSaldo");
// The caption of the balance's group.
const QString kSaldoGroup = QStringLiteral("Frame2");

const QString kDetailCasilla = QStringLiteral("sCasilla");
const QString kDetailRucCode = QStringLiteral("06");
const QString kDetailConsolidatedCode = QStringLiteral("99");
const QString kDetailConsolidatedNumber = QStringLiteral("000000000000");
const QString kDetailConsolidatedName = QStringLiteral("CONSOLIDADO SALDOS MENORES A 3 UIT");
// The balance is stored as a whole number without separators; 0 reads as "".
const QString kSaldoPicture = QStringLiteral("###############");

// The consolidated row is named by its fixed business name; the declarant's
// own RUC is refused only in box 303.
IdentityDecl detailDeclareIdentity() {
    IdentityDecl decl = usualIdentity();
    decl.names.businessOnly = {kDetailConsolidatedCode};
    decl.ownRuc = [](const EntryDialog& e) {
        return e.memberText(kDetailCasilla) == u"303" ? e.memberText(QStringLiteral("sRuc"))
                                                      : QString();
    };
    return decl;
}

const IdentityDecl& detailIdentity() {
    static const IdentityDecl decl = detailDeclareIdentity();
    return decl;
}

bool consolidated(const EntryDialog& e) {
    return detailIdentity().typeCode(e) == kDetailConsolidatedCode;
}

void setEnabled(ControlRegistry& controls, const QString& field, bool enabled) {
    controls.field(field).enabled = enabled;
}

// A type chosen: the consolidated row takes its fixed number and name; every
// other type has its number typed and its name kind offered by the type.
// With no type (the dialog cleared) the number is open and names are asked.
void typeChosen(EntryDialog& e) {
    const QString code = documentTypeCode(e.combo(identity::kDocumentType).text());
    ControlRegistry& controls = e.controls();
    PersonNameBlock names(detailIdentity().names, e);
    if (code.isEmpty()) {
        setEnabled(controls, identity::kDocumentNumber, true);
        setEnabled(controls, identity::kBusinessName, true);
        names.choose(NameKind::PersonNames);
        return;
    }
    names.applyType(code);
    const bool fixed = code == kDetailConsolidatedCode;
    setEnabled(controls, identity::kDocumentNumber, !fixed);
    if (fixed) {
        e.setFieldText(identity::kDocumentNumber, kDetailConsolidatedNumber);
        e.setFieldText(identity::kBusinessName, kDetailConsolidatedName);
        setEnabled(controls, identity::kBusinessName, false);
    }
    if (!e.filling()) {
        // The consolidated row has only its balance left to type.
        controls.requestFocus(fixed ? kSaldo : identity::kDocumentNumber);
    }
}

// Names are trimmed when their field is left.
void trimOnLeaving(EntryDialog& e, const QString& field) {
    e.controls().setHandler(field, ControlEvent::LostFocus,
                            [&e, field] { e.setFieldText(field, vb::Trim(e.fieldText(field))); });
}

void install(EntryDialog& e) {
    DocumentTypeField types(detailIdentity().document, e);
    types.install([&e] { typeChosen(e); });
    types.fill();
    PersonNameBlock(detailIdentity().names, e).install();
    for (const QString& field :
         {identity::kPaternalSurname, identity::kMaternalSurname, identity::kGivenNames}) {
        trimOnLeaving(e, field);
    }
    e.controls().field(identity::kDocumentTypeName).color = BoxColor::Grey;
    e.controls().field(identity::kDocumentTypeName).locked = true;
    // No type yet: names are asked, as after each saved row.
    typeChosen(e);
}

// The consolidated row's name is fixed, whatever was stored.
void showNames(EntryDialog& e, const ColumnValues& row) {
    detailIdentity().nameBlock(e).load(row);
    if (consolidated(e)) {
        e.setFieldText(identity::kBusinessName, kDetailConsolidatedName);
        setEnabled(e.controls(), identity::kBusinessName, false);
    }
}

// Opened to modify, the type and the number are locked: the dialog starts
// on the first field left to type in, the name (or the balance, where the
// name is fixed).
void startOnAnOpenField(EntryDialog& e) {
    if (e.isNew()) {
        return;
    }
    const QStringList names = PersonNameBlock(detailIdentity().names, e).openFields();
    e.controls().requestFocus(names.isEmpty() ? kSaldo : names.front());
}

std::vector<EntryCheck> detailChecks() {
    std::vector<EntryCheck> checks = identityChecks(detailIdentity());
    const std::vector<EntryCheck> balance{
        {[](const EntryDialog& e) { return e.trimmed(kSaldo).isEmpty(); },
         QStringLiteral("Debe ingresar el Saldo al 31/12/2006"), kSaldo},
        {[](const EntryDialog& e) {
             const double uit = uitOfPeriod(e.services().db, e.services().periodo);
             return !consolidated(e) && !aboveThreeUit(vb::Val(e.trimmed(kSaldo)), uit);
         },
         QStringLiteral("El Saldo debe ser Mayor a 3 UIT"), kSaldo},
    };
    checks.insert(checks.end(), balance.begin(), balance.end());
    return checks;
}

EntryDecl declareStatementDetailEntry() {
    EntryDecl d;
    d.dialog = QStringLiteral("frmAsisCasillasEFIng");
    d.protocol = dispatchedProtocol(d.dialog);
    d.caption = [](const EntryDialog& e) {
        return QStringLiteral("Detalle de Asistente Casilla ") + e.memberText(kDetailCasilla);
    };
    d.helpContextOf = [](const EntryDialog& e) {
        const QString casilla = e.memberText(kDetailCasilla);
        return casilla == u"301" || casilla == u"303" || casilla == u"304" ? 1035 : 1040;
    };
    FieldDecl saldo =
        stored({kSaldo, QString(), FieldKind::Amount, 12, Changes::OnKey, true, kSaldoPicture},
               QStringLiteral("saldo"));
    saldo.column.read = [](const EntryDialog& e) {
        return amountShown(e.fieldText(kSaldo), kSaldoPicture);
    };
    // The number as typed, untrimmed.
    d.fields = {
        identityTypeKey({identity::kDocumentType, QStringLiteral("Codigo. :"), FieldKind::Combo, 0,
                         Changes::OnSelect, false},
                        detailIdentity()),
        {identity::kDocumentTypeName, QStringLiteral("Descripción :"), FieldKind::FreeText, 60,
         Changes::Never, false},
        keyed({identity::kDocumentNumber, QStringLiteral("Número de Documento :"),
               FieldKind::DocumentNumber, 15},
              QStringLiteral("nro_doc"), Written::AsTyped, QStringLiteral("sNumDoc")),
        storedBlock(
            {identity::kBusinessName, QStringLiteral("Razón Social :"), FieldKind::Name, 40},
            [](const EntryDialog& e) { return detailIdentity().nameBlock(e).values(); }, showNames),
        {identity::kPaternalSurname, QStringLiteral("Apellido Paterno :"), FieldKind::Name, 20,
         Changes::OnChange},
        {identity::kMaternalSurname, QStringLiteral("Apellido Materno :"), FieldKind::Name, 20,
         Changes::OnChange},
        {identity::kGivenNames, QStringLiteral("Nombres :"), FieldKind::Name, 20,
         Changes::OnChange},
        saldo,
    };
    // The groups under their captions: the document, the name (its options
    // first), the balance.
    d.moreControls = identityGroupControls();
    d.moreControls.push_back(groupCaption(kSaldoGroup, QStringLiteral("Saldo al 31/12/2006")));
    d.rowOrder = identityGroupRows() + QStringList{kSaldoGroup, kSaldo};
    d.mode.loadMember = QStringLiteral("sNumDoc");

    d.table = QStringLiteral("TMPFMBWCASEF");
    d.semana = true;
    d.moreKeyColumns = {memberColumn(QStringLiteral("casilla"), kDetailCasilla)};
    d.firstFocus = identity::kDocumentType;

    d.checks = detailChecks();
    d.newRowChecks = {duplicateCheck()};
    d.fillLists = install;
    d.afterStart = startOnAnOpenField;
    return d;
}

} // namespace

const EntryDecl& statementDetailEntry() {
    static const EntryDecl decl = declareStatementDetailEntry();
    return decl;
}

} // namespace kvr::details
