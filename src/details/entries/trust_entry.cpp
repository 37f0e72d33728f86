#include "detail_list.h"
#include "document_type_field.h"
#include "entry_dialogs.h"
#include "param_combos.h"
#include "param_lookups.h"
#include "person_name_block.h"
#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>
#include <utility>

// A trust of the return, one working row of TMPFMBWFIDEICO: who set it up
// (the settlor), the trustee company, who benefits from it, the kind of
// assets placed in it and its balance. A row is keyed by the settlor's
// document, the trustee company's type and business name, the beneficiary's
// document and the asset type. The return form neither fills this working
// table from the final one nor copies it back: the dialog works on the
// working rows only. Modes: 0 enters trust after trust, 1 modifies the trust
// of the key members, any other value saves one trust (inserted, or updated
// when its key exists) and closes.
namespace kvr::details {

namespace {

const QString kSettlorType = QStringLiteral("cboDocumentoFide");
const QString kSettlorTypeName = QStringLiteral("txtDescDocFide");
const QString kSettlorNumber = QStringLiteral("txtNumDocFide");
const QString kSettlorChoice = QStringLiteral("optDescFide");
const QString kSettlorBusiness = QStringLiteral("TxtRazonFide");
const QString kSettlorPaternal = QStringLiteral("txtApePatFide");
const QString kSettlorMaternal = QStringLiteral("txtApeMatFide");
const QString kSettlorNames = QStringLiteral("txtNombresFide");

const QString kTrusteeType = QStringLiteral("cboTipoFid");
const QString kTrusteeTypeName = QStringLiteral("txtDescTipoEmpFidu");
const QString kTrusteeName = QStringLiteral("txtRazonFidu");

const QString kBeneficiaryType = QStringLiteral("cboDocumentoBen");
const QString kBeneficiaryTypeName = QStringLiteral("txtDescDocBen");
const QString kBeneficiaryNumber = QStringLiteral("txtNumDocBen");
const QString kBeneficiaryChoice = QStringLiteral("optDescBen");
const QString kBeneficiaryBusiness = QStringLiteral("TxtRazonBen");
const QString kBeneficiaryPaternal = QStringLiteral("TxtApePatBen");
const QString kBeneficiaryMaternal = QStringLiteral("txtApeMatBen");
const QString kBeneficiaryNames = QStringLiteral("txtNombresBen");

const QString kAssetType = QStringLiteral("cboPatrimonio");
const QString kAssetTypeName = QStringLiteral("txtDescTipoPat");
const QString kBalance = QStringLiteral("txtSaldo");

constexpr int kMissingNames = 8; // the ERROR row of a person's missing names

// One party of the trust: its document type and number, and its name.
struct Party {
    DocumentTypeDecl document;
    PersonNameDecl name;
    QString columnSuffix; // "_fide", "_ben"
    QString label;        // " del Fideicomitente"
    // The members that hand over the party's document of the trust to modify.
    QString typeMember;
    QString numberMember;
};

Party settlor() {
    Party p;
    p.document.combo = kSettlorType;
    p.document.number = kSettlorNumber;
    p.document.position = kContextRepresentative;
    p.document.description = kSettlorTypeName;
    p.name.choice = kSettlorChoice;
    p.name.businessName = kSettlorBusiness;
    p.name.paternal = kSettlorPaternal;
    p.name.maternal = kSettlorMaternal;
    p.name.names = kSettlorNames;
    p.columnSuffix = QStringLiteral("_fide");
    p.label = QStringLiteral(" del Fideicomitente");
    p.typeMember = QStringLiteral("sTipoDocFide");
    p.numberMember = QStringLiteral("sNroDocFide");
    return p;
}

Party beneficiary() {
    Party p;
    p.document.combo = kBeneficiaryType;
    p.document.number = kBeneficiaryNumber;
    p.document.position = kContextCounterparty;
    p.document.without99 = true;
    p.document.description = kBeneficiaryTypeName;
    p.name.choice = kBeneficiaryChoice;
    p.name.businessName = kBeneficiaryBusiness;
    p.name.paternal = kBeneficiaryPaternal;
    p.name.maternal = kBeneficiaryMaternal;
    p.name.names = kBeneficiaryNames;
    p.columnSuffix = QStringLiteral("_ben");
    p.label = QStringLiteral(" del Beneficiario");
    p.typeMember = QStringLiteral("sTipoDocBen");
    p.numberMember = QStringLiteral("sNroDocBen");
    return p;
}

// Both parties: the number takes the type's length (8 until a type is
// chosen), a type chosen moves the focus to the number, and a key typed in
// the number before any type is refused.
Party withDocumentRules(Party p) {
    p.document.noTypeLength = 8;
    p.document.focusNumberOnChoice = true;
    p.document.noTypeMessage = QStringLiteral("Tipo de Documento Inválido");
    p.document.dropWidth = 40;
    return p;
}

const Party& settlorParty() {
    static const Party p = withDocumentRules(settlor());
    return p;
}

const Party& beneficiaryParty() {
    static const Party p = withDocumentRules(beneficiary());
    return p;
}

// The two catalogue lists: code first, the code read from the item's start.
ParamComboDecl catalogue(const QString& combo, const QString& numero, int length, int dropWidth,
                         bool flagged) {
    ParamComboDecl d;
    d.combo = combo;
    d.numero = numero;
    d.layout = ParamLayout::CodeFirst;
    d.length = length;
    d.order = ParamOrder::ByCode;
    d.requireFlag71 = flagged;
    d.dropWidth = dropWidth;
    return d;
}

const ParamComboDecl& trusteeTypes() {
    static const ParamComboDecl d = catalogue(kTrusteeType, QStringLiteral("927"), 45, 65, false);
    return d;
}

const ParamComboDecl& assetTypes() {
    static const ParamComboDecl d = catalogue(kAssetType, QStringLiteral("926"), 69, 80, true);
    return d;
}

// A party's name block, for reading the names on screen: the block is made
// over the dialog's controls but only its const readings are used here.
PersonNameBlock names(const Party& party, const EntryDialog& e) {
    return PersonNameBlock(party.name, const_cast<EntryDialog&>(e).controls());
}

QString documentCode(const EntryDialog& e, const Party& party) {
    return documentTypeCode(e.combo(party.document.combo).text());
}

QString catalogueCode(const EntryDialog& e, const ParamComboDecl& list) {
    return paramItemCode(list.layout, e.combo(list.combo).text());
}

// A catalogue's chosen item shows its description beside the list.
void showDescription(EntryDialog& e, const ParamComboDecl& list, const QString& description) {
    e.controls().describeChoice(description, list.combo, [](const QString& item) {
        return item.isEmpty() ? QString() : vb::Mid(item, 18, 60);
    });
    ComboState& combo = e.controls().combo(list.combo);
    combo.onClick = [&e, list, description] {
        e.controls().combo(list.combo).dropWidth = list.dropWidth;
        e.setFieldText(description, std::as_const(e.controls()).choiceText(description));
    };
}

// Installs a party's reactions: a type chosen sets the number's length and
// the name kinds the type allows, and marks the dialog changed.
void installParty(EntryDialog& e, const Party& party) {
    PersonNameBlock block(party.name, e);
    block.install();
    DocumentTypeField document(party.document, e);
    document.install([&e, &party, block]() mutable {
        block.applyType(documentCode(e, party));
        e.markChanged();
    });
    document.fill();
    // Until a type is chosen the party is named by its business name.
    block.choose(NameKind::BusinessName);
}

void trustFillLists(EntryDialog& e) {
    installParty(e, settlorParty());
    installParty(e, beneficiaryParty());
    ParamCombo(trusteeTypes(), e).fill();
    ParamCombo(assetTypes(), e).fill();
    showDescription(e, trusteeTypes(), kTrusteeTypeName);
    showDescription(e, assetTypes(), kAssetTypeName);
    for (const QString& name :
         {kTrusteeTypeName, kSettlorTypeName, kBeneficiaryTypeName, kAssetTypeName}) {
        Box& box = e.controls().field(name);
        box.locked = true;
        box.color = BoxColor::Grey;
    }
    // A name loses its outer blanks when the user leaves it.
    for (const QString& name :
         {kSettlorBusiness, kSettlorPaternal, kSettlorMaternal, kSettlorNames, kTrusteeName,
          kBeneficiaryBusiness, kBeneficiaryPaternal, kBeneficiaryMaternal, kBeneficiaryNames}) {
        e.controls().setHandler(name, ControlEvent::LostFocus,
                                [&e, name] { e.setFieldText(name, vb::Trim(e.fieldText(name))); });
    }
}

EntryCheck check(std::function<bool(const EntryDialog&)> failsWhen, const char* message,
                 const QString& focus) {
    return {std::move(failsWhen), QString::fromUtf8(message), focus};
}

// A party's checks: its type, its number (empty, then wrong for the type,
// then a RUC that fails its check digit) and its name.
std::vector<EntryCheck> partyChecks(const Party& party, const char* noType, const char* noNumber,
                                    const char* noBusinessName) {
    const auto rule = [&party](const EntryDialog& e) {
        return checkDocumentNumber(e.services().db, e.services().util, documentCode(e, party),
                                   e.fieldText(party.document.number));
    };
    const auto gap = [&party](const EntryDialog& e) { return names(party, e).missing(); };
    const QString number = party.document.number;
    EntryCheck names = check([gap](const EntryDialog& e) { return gap(e) == NameGap::PersonNames; },
                             "", party.name.paternal);
    names.messageOf = [label = party.label](const EntryDialog& e) {
        return fMensajeError(e.services().db, kMissingNames) + label;
    };
    return {
        check([&party](const EntryDialog& e) { return documentCode(e, party).isEmpty(); }, noType,
              party.document.combo),
        check([rule](const EntryDialog& e) { return rule(e) == NumberRule::Empty; }, noNumber,
              number),
        check([rule](const EntryDialog& e) { return rule(e) == NumberRule::InvalidNumber; },
              "Número de Documento Inválido", number),
        check([rule](const EntryDialog& e) { return rule(e) == NumberRule::InvalidRuc; },
              "Número de RUC es Invalido", number),
        check([gap](const EntryDialog& e) { return gap(e) == NameGap::BusinessName; },
              noBusinessName, party.name.businessName),
        names,
    };
}

std::vector<EntryCheck> trustChecks() {
    std::vector<EntryCheck> all =
        partyChecks(settlorParty(), "Seleccione el Tipo de Documento del Fideicomitente.",
                    "Ingrese el número de documento del Fideicomitente.",
                    "Ingrese Razón Social del Fideicomitente");
    all.push_back(
        check([](const EntryDialog& e) { return catalogueCode(e, trusteeTypes()).isEmpty(); },
              "Seleccione el Tipo de Empresa Fiduciaria.", kTrusteeType));
    all.push_back(check([](const EntryDialog& e) { return e.trimmed(kTrusteeName).isEmpty(); },
                        "Ingrese la razón social de la empresa Fiduciaria.", kTrusteeName));
    for (EntryCheck& c :
         partyChecks(beneficiaryParty(), "Seleccione el Tipo de Documento del Beneficiario.",
                     "Ingrese el número de documento del Beneficiario.",
                     "Ingrese Razón Social del Beneficiario.")) {
        all.push_back(std::move(c));
    }
    all.push_back(
        check([](const EntryDialog& e) { return catalogueCode(e, assetTypes()).isEmpty(); },
              "Seleccione el Tipo de Patrimonio Fideicometido.", kAssetType));
    all.push_back(check([](const EntryDialog& e) { return e.trimmed(kBalance).isEmpty(); },
                        "Debe registrar el Saldo .", kBalance));
    all.push_back(check([](const EntryDialog& e) { return vb::Val(e.trimmed(kBalance)) == 0; },
                        "El Saldo debe ser mayor a 0.", kBalance));
    return all;
}

FieldDecl list(const QString& name, const char* caption) {
    return {name, QString::fromUtf8(caption), FieldKind::Combo, 0, Changes::Never, false};
}

FieldDecl description(const QString& name, const char* caption = "") {
    return {name, QString::fromUtf8(caption), FieldKind::FreeText, 60, Changes::Never, false};
}

// Business names mark the dialog changed on every key; personal names never do.
FieldDecl name(const QString& field, const char* caption, int length, Changes changes) {
    return {field, QString::fromUtf8(caption), FieldKind::Name, length, changes};
}

// A catalogue's list kept in its key column as the chosen code, as the list
// reads it; a found row chooses the item of its code.
FieldDecl catalogueKey(const ParamComboDecl& catalogue, const char* caption, const char* column,
                       const char* member) {
    FieldDecl field = paramComboKey(list(catalogue.combo, caption), catalogue,
                                    QLatin1String(column), QLatin1String(member));
    field.column.written = Written::AsTyped;
    return field;
}

// A party's document type and number, kept in the key columns of its suffix
// (the type as its list reads it). The type chosen empties the number: a
// found row shows the number after its type.
FieldDecl partyType(const Party& party) {
    FieldDecl field =
        documentTypeKey(list(party.document.combo, "Tipo Documento :"), party.document,
                        QStringLiteral("tipo_doc") + party.columnSuffix, party.typeMember);
    field.column.written = Written::AsTyped;
    return field;
}

FieldDecl partyNumber(const Party& party) {
    FieldDecl field =
        keyed({party.document.number, QStringLiteral("Número de Documento :"),
               FieldKind::DocumentNumber, 8},
              QStringLiteral("nro_doc") + party.columnSuffix, Written::AsTyped, party.numberMember);
    field.column.shownAfter = party.document.combo;
    return field;
}

// A party's name block, kept in the name columns of its suffix.
FieldDecl partyNames(const Party& party) {
    const NameColumns columns = nameColumnsWithSuffix(party.columnSuffix);
    return storedBlock(
        name(party.name.businessName, "Razón Social :", 40, Changes::OnKey),
        [&party, columns](const EntryDialog& e) { return names(party, e).values(columns); },
        [&party, columns](EntryDialog& e, const ColumnValues& row) {
            PersonNameBlock(party.name, e).load(row, columns);
        });
}

// The captions of the groups of fields: the settlor, the trustee company,
// the beneficiary, and side by side the kind of assets and the balance.
const QString kSettlorGroup = QStringLiteral("fraFideicomitente");
const QString kTrusteeGroup = QStringLiteral("fraEmpresaFiduciaria");
const QString kBeneficiaryGroup = QStringLiteral("fraBeneficiario");
const QString kAssetGroup = QStringLiteral("fraPatrimonio");
const QString kBalanceGroup = QStringLiteral("fraSaldo");

std::vector<ControlDef> groupCaptions() {
    return {groupCaption(kSettlorGroup, QStringLiteral("Fideicomitente")),
            groupCaption(kTrusteeGroup, QStringLiteral("Empresa Fiduciaria")),
            groupCaption(kBeneficiaryGroup, QStringLiteral("Beneficiario")),
            groupCaption(kAssetGroup, QStringLiteral("Patrimonio Fideicometido")),
            groupCaption(kBalanceGroup, QStringLiteral("Saldo al 31/12/2004"))};
}

// The caption over a personal name ("lblApePatFide" over "txtApePatFide").
QString captionOver(const QString& field) {
    return QStringLiteral("lbl") + field.mid(3);
}

// A party's fields from its document type to its names (the personal names
// under captions of their own, see namesSideBySide).
std::vector<FieldDecl> partyFields(const Party& party, const QString& typeName) {
    return {partyType(party),
            description(typeName),
            partyNumber(party),
            partyNames(party),
            name(party.name.paternal, "", 20, Changes::Never),
            name(party.name.maternal, "", 20, Changes::Never),
            name(party.name.names, "", 20, Changes::Never)};
}

std::vector<ControlDef> nameCaptions(const Party& party) {
    return {labelControl(captionOver(party.name.paternal), QStringLiteral("Apellido Paterno :")),
            labelControl(captionOver(party.name.maternal), QStringLiteral("Apellido Materno :")),
            labelControl(captionOver(party.name.names), QStringLiteral("Nombres :"))};
}

// The fields as their groups stand, top to bottom: the settlor, the trustee
// company, the beneficiary, then the kind of assets and the balance (their
// group captions are their captions); Tab and Enter take them in the order
// of trustFocusOrder.
std::vector<FieldDecl> fields() {
    std::vector<FieldDecl> all = partyFields(settlorParty(), kSettlorTypeName);
    const std::vector<FieldDecl> trustee{
        catalogueKey(trusteeTypes(), "Cod.Tipo :  ", "tip_emp_fidu", "sTipoEmpFidu"),
        description(kTrusteeTypeName, "Descripción :  "),
        keyed(name(kTrusteeName, "Razón Social  Fiduciario :", 40, Changes::OnKey),
              QStringLiteral("des_razon_fidu"), Written::AsTyped, QStringLiteral("sRazonFidu"))};
    all.insert(all.end(), trustee.begin(), trustee.end());
    const std::vector<FieldDecl> beneficiary =
        partyFields(beneficiaryParty(), kBeneficiaryTypeName);
    all.insert(all.end(), beneficiary.begin(), beneficiary.end());
    all.push_back(catalogueKey(assetTypes(), "", "cod_pat_fide", "sCodPatFide"));
    all.push_back(description(kAssetTypeName));
    all.push_back(
        stored({kBalance, QString(), FieldKind::Amount, 12}, QStringLiteral("mto_saldo")));
    return all;
}

// The rows as the fields, each group under its caption and each party's
// name-kind options before its names.
QStringList trustRowOrder(const std::vector<FieldDecl>& fields) {
    QStringList order;
    for (const FieldDecl& field : fields) {
        if (field.name == kSettlorType) {
            order << kSettlorGroup;
        } else if (field.name == kTrusteeType) {
            order << kTrusteeGroup;
        } else if (field.name == kBeneficiaryType) {
            order << kBeneficiaryGroup;
        } else if (field.name == kBeneficiaryBusiness) {
            order << kBeneficiaryChoice;
        } else if (field.name == kSettlorBusiness) {
            order << kSettlorChoice;
        }
        order << field.name;
    }
    return order;
}

// A party's personal names stand side by side on one row, each under its
// caption.
void namesSideBySide(DialogLayout& layout, const Party& party) {
    const PersonNameDecl& fields = party.name;
    for (const QString& moved : {fields.maternal, fields.names}) {
        if (const auto row = rowOf(layout, moved); row != layout.rows.end()) {
            layout.rows.erase(row);
        }
    }
    const auto paternal = rowOf(layout, fields.paternal);
    if (paternal == layout.rows.end()) {
        return;
    }
    paternal->beside = {fields.maternal, fields.names};
    paternal->over = {{captionOver(fields.paternal), 1},
                      {captionOver(fields.maternal), 1},
                      {captionOver(fields.names), 1}};
}

// The kind of assets (its list and what is chosen in it) and the balance
// stand side by side on one row, each under its caption; so do each
// party's personal names.
void arrangeTrustRows(DialogLayout& layout) {
    namesSideBySide(layout, settlorParty());
    namesSideBySide(layout, beneficiaryParty());
    const auto balance = rowOf(layout, kBalance);
    if (balance == layout.rows.end() || rowOf(layout, kAssetType) == layout.rows.end()) {
        return;
    }
    layout.rows.erase(balance);
    DialogRow& assets = *rowOf(layout, kAssetType);
    assets.beside << kBalance;
    assets.over = {{kAssetGroup, 2}, {kBalanceGroup, 1}};
}

// The order Tab and Enter take: the trustee company's type, the beneficiary,
// the asset type and the balance, the two buttons, then the trustee
// company's name and the settlor (its name options from the right).
QStringList trustFocusOrder(const EntryButtons& buttons) {
    const auto element = [](const QString& pair, int index) {
        return pair + u'_' + QString::number(index);
    };
    return {kTrusteeType,
            kBeneficiaryType,
            kBeneficiaryNumber,
            element(kBeneficiaryChoice, 0),
            element(kBeneficiaryChoice, 1),
            kBeneficiaryBusiness,
            kBeneficiaryPaternal,
            kBeneficiaryMaternal,
            kBeneficiaryNames,
            kAssetType,
            kBalance,
            buttons.save,
            buttons.leave,
            kTrusteeName,
            element(kSettlorChoice, 1),
            element(kSettlorChoice, 0),
            kSettlorNumber,
            kSettlorType,
            kSettlorBusiness,
            kSettlorPaternal,
            kSettlorMaternal,
            kSettlorNames};
}

} // namespace

const EntryDecl& trustEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmFideicomiso");
        d.protocol = dispatchedProtocol(d.dialog);
        d.caption = [](const EntryDialog&) { return QStringLiteral("Inversión en Fideicomiso"); };
        d.helpContext = 1056;
        d.fields = fields();
        d.moreControls = {nameChoiceControl(kSettlorChoice), nameChoiceControl(kBeneficiaryChoice)};
        for (const std::vector<ControlDef>& captions :
             {groupCaptions(), nameCaptions(settlorParty()), nameCaptions(beneficiaryParty())}) {
            d.moreControls.insert(d.moreControls.end(), captions.begin(), captions.end());
        }
        d.rowOrder = trustRowOrder(d.fields);
        d.arrangeRows = arrangeTrustRows;
        d.focusOrder = trustFocusOrder(d.buttons);
        // 0 enters trust after trust; 1 modifies; any other value is a single entry.
        d.mode.newCode = 0;
        d.mode.modifyCode = 1;
        d.mode.loadMember = QStringLiteral("sTipoDocFide");

        d.table = QStringLiteral("TMPFMBWFIDEICO");
        d.semana = true;
        d.firstFocus = kSettlorType;

        d.checks = trustChecks();
        d.newRowChecks = {duplicateCheck()};
        d.fillLists = trustFillLists;
        return d;
    }();
    return decl;
}

} // namespace kvr::details
