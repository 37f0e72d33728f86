#include "db_types.h"
#include "detail_list.h"
#include "document_type_field.h"
#include "entry_dialogs.h"
#include "identity_controls.h"
#include "list_fillers.h"
#include "record_editors.h"
#include "return_list_entries.h"
#include "row_mapping.h"
#include "vb_number.h"

// The financial operations of the return, one working row of TMPFMBWOPERFIN
// each, of two kinds (1: the taxpayer's operations administered by others,
// 2: operations of others the taxpayer administered), each listed by the
// return form apart. Within its kind a row is numbered by its contract
// correlative, max + 1; it names the counterparty by document and name, the
// day of the contract and its term in years, 9999 for an indefinite term.
namespace kvr::details {

namespace {

const QString kOperationType = QStringLiteral("cboTipoDoc");
const QString kOperationName = QStringLiteral("txtDesNomRazon");
const QString kOperationDate = QStringLiteral("mkeFecContrato");
const QString kOperationTerm = QStringLiteral("optPlazoDuracion"); // 0 "No", 1 "Si" (indefinite)
const QString kYears = QStringLiteral("txtDuracion");

constexpr int kDefinite = 0;
// The grid column of both operation lists that shows the term as "SI"/"NO".
constexpr int kTermColumn = 10;

const DocumentTypeDecl& operationDocumentDecl() {
    static const DocumentTypeDecl decl =
        recordDocumentType(kOperationType, identity::kDocumentNumber, identity::kDocumentTypeName);
    return decl;
}

ControlDef termControl() {
    ControlDef def;
    def.name = kOperationTerm;
    def.kind = ControlKind::OptionPair;
    def.text = QStringLiteral("¿ Plazo de Duración Indefinido ? :");
    def.captions = {QStringLiteral("No"), QStringLiteral("Si")};
    return def;
}

QVariant operationKindOf(const EntryDialog& e) {
    return numericKey(e.memberText(QStringLiteral("sIndTipo")));
}

QString chosenCode(const EntryDialog& e) {
    return documentTypeCode(e.combo(kOperationType).text());
}

int termOf(const EntryDialog& e) {
    return e.controls().option(kOperationTerm).isSelected(1)
               ? kIndefiniteTerm
               : static_cast<int>(vb::Val(e.trimmed(kYears)));
}

QVariant contractDay(const EntryDialog& e) {
    const auto date = db::parseDate(e.fieldText(kOperationDate));
    return date ? QVariant(*date) : QVariant();
}

// A stored term of 9999 is the indefinite one; any other is typed in years.
void showTerm(EntryDialog& e, const QString& term) {
    if (vb::Val(term) == kIndefiniteTerm) {
        e.controls().option(kOperationTerm).select(1);
    } else {
        e.controls().option(kOperationTerm).select(kDefinite);
        e.setFieldText(kYears, term);
    }
}

// The document kept with a new row: it helps find the row to modify, shown
// as the list handed it over, but the row is known by its kind and
// correlative alone, whatever document type the list can show for it.
FieldDecl documentKey(FieldDecl field) {
    field.column.namesTheRow = false;
    field.column.shown = KeyShown::HandedOver;
    return field;
}

// A new row takes the next correlative of its kind.
KeyColumn correlativeColumn() {
    return {QStringLiteral("correl_cont"),
            [](const EntryDialog& e) {
                return QVariant(e.rows().nextCorrelative(
                    QStringLiteral("correl_cont"),
                    {{QStringLiteral("ind_tipo_oper"), operationKindOf(e)}}));
            },
            QStringLiteral("sCorrContrato"),
            {},
            Written::Code};
}

// The rules of the counterparty's number. They hold for a new row only: in
// Modify the document is locked and is not written again.
NumberRule numberRule(const EntryDialog& e) {
    if (!e.isNew()) {
        return NumberRule::None;
    }
    return checkDocumentNumber(e.services().db, e.services().util, chosenCode(e),
                               e.fieldText(identity::kDocumentNumber),
                               e.memberText(QStringLiteral("sRuc")));
}

EntryCheck numberCheck(NumberRule rule, const char* message) {
    return {[rule](const EntryDialog& e) { return numberRule(e) == rule; },
            QString::fromUtf8(message), identity::kDocumentNumber};
}

bool outsideTheRange(const EntryDialog& e) {
    const QString day = e.fieldText(kOperationDate);
    return !isRealDate(day) ||
           !e.services().util.ValidaFecha(day, QStringLiteral("01/01/1950"),
                                          QStringLiteral("31/12/") + e.services().periodo);
}

std::vector<EntryCheck> operationChecks() {
    return {
        {[](const EntryDialog& e) { return e.isNew() && e.combo(kOperationType).listIndex() < 0; },
         QStringLiteral("Debe seleccionar el tipo de documento."), kOperationType},
        numberCheck(NumberRule::Empty, "Registre el número de documento."),
        numberCheck(NumberRule::InvalidNumber, "El número de documento es incorrecto."),
        numberCheck(NumberRule::InvalidRuc, "El número de RUC es incorrecto."),
        numberCheck(NumberRule::OwnRuc,
                    "El número de RUC no debe ser igual al RUC del declarante."),
        {[](const EntryDialog& e) { return e.trimmed(kOperationName).isEmpty(); },
         QStringLiteral("Registre los nombres o razón social ."), kOperationName},
        {[](const EntryDialog& e) { return !isComplete(e.fieldText(kOperationDate)); },
         QStringLiteral("Registre correctamente la fecha ."), kOperationDate},
        {outsideTheRange, QStringLiteral("La Fecha no es Válida."), kOperationDate},
        {[](const EntryDialog& e) { return e.controls().option(kOperationTerm).value() < 0; },
         QStringLiteral("Seleccione si el plazo de duración es o no indefinido ."),
         {}},
        {[](const EntryDialog& e) {
             return e.controls().option(kOperationTerm).isSelected(kDefinite) &&
                    e.trimmed(kYears).isEmpty();
         },
         QStringLiteral("Registre los años de duración del contrato."), kYears},
    };
}

// The term options: a definite term opens the years, an indefinite one
// empties and closes them.
void operationPrepare(EntryDialog& e) {
    DocumentTypeField documents(operationDocumentDecl(), e);
    documents.fill();
    documents.install();
    Box& description = e.controls().field(identity::kDocumentTypeName);
    description.enabled = false;
    description.color = BoxColor::Grey;
    e.controls().option(kOperationTerm).onClick = [&e](int index) {
        Box& years = e.controls().field(kYears);
        if (index == kDefinite) {
            years.enabled = true;
            years.color = BoxColor::White;
            return;
        }
        e.setFieldText(kYears, QString());
        years.enabled = false;
        years.color = BoxColor::Grey;
    };
}

// The return form shows the term of every row written as "SI"/"NO" in both
// lists, then shows the rows again.
void showOnTheReturnForm(EntryDialog& e) {
    ReturnFormLink* form = e.services().returnForm;
    if (!form) {
        return;
    }
    const int term = termOf(e);
    for (const ReturnList list :
         {ReturnList::OperationsAdministered, ReturnList::OperationsAdministering}) {
        fAgregaSiNo(form->valueItems(list, kTermColumn), term);
    }
    for (const ReturnList list :
         {ReturnList::OperationsAdministered, ReturnList::OperationsAdministering}) {
        form->refreshList(list);
    }
}

} // namespace

const EntryDecl& financialOperationEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmOperacFinancieras");
        d.protocol = dispatchedProtocol(d.dialog);
        d.caption = [](const EntryDialog&) { return QStringLiteral("Operacion financiera"); };
        d.helpContext = 1051;
        FieldDecl years = stored({kYears, QStringLiteral("Plazo de Duración (Años) :"),
                                  FieldKind::Amount, 3, Changes::OnKey},
                                 QStringLiteral("plazo_durac"), Written::Number);
        years.column.read = [](const EntryDialog& e) { return QString::number(termOf(e)); };
        years.column.show = showTerm;
        d.fields = {
            documentKey(documentTypeKey({kOperationType, QStringLiteral("Tipo de Documento :"),
                                         FieldKind::Combo, 0, Changes::Never},
                                        operationDocumentDecl(), QStringLiteral("tip_documento"),
                                        QStringLiteral("sTipDocumento"))),
            {identity::kDocumentTypeName, QString(), FieldKind::FreeText, 60, Changes::Never},
            documentKey(keyed({identity::kDocumentNumber, QStringLiteral("Número de Documento :"),
                               FieldKind::DocumentNumber, 15, Changes::Never, false},
                              QStringLiteral("num_documento"), Written::Trimmed,
                              QStringLiteral("sNumDocumento"))),
            stored({kOperationName, QStringLiteral("Apellidos y nombres / Razón Social :"),
                    FieldKind::Name, 40, Changes::OnKey},
                   QStringLiteral("des_nom_razon")),
            enterDoesNothing(stored({kOperationDate, QStringLiteral("Fecha de Contrato  :"),
                                     FieldKind::Date, 10, Changes::OnChange, false},
                                    QStringLiteral("fec_contrato"), Written::Date)),
            years,
        };
        d.moreControls = {termControl()};
        d.buttons.save = QStringLiteral("CmdGrabar");
        d.buttons.leave = QStringLiteral("CmdCancelar");
        // Tab and Enter take the fields, the two buttons, then the term's
        // options "Si" and "No".
        d.focusOrder = {kOperationType,
                        identity::kDocumentNumber,
                        kOperationName,
                        kOperationDate,
                        kYears,
                        d.buttons.save,
                        d.buttons.leave,
                        kOperationTerm + QStringLiteral("_1"),
                        kOperationTerm + QStringLiteral("_0")};
        d.mode.loadMember = QStringLiteral("sNumDocumento");

        d.table = QStringLiteral("TMPFMBWOPERFIN");
        d.moreKeyColumns = {
            {QStringLiteral("ind_tipo_oper"), operationKindOf},
            correlativeColumn(),
        };
        d.firstFocus = kOperationType;

        d.checks = operationChecks();
        // The same contract (counterparty and day) is entered once per kind;
        // another contract with the same counterparty is a row of its own.
        d.newRowChecks = {
            {[](const EntryDialog& e) {
                 return e.rows().exists(
                     {{QStringLiteral("ind_tipo_oper"), operationKindOf(e)},
                      {QStringLiteral("tip_documento"), numericKey(chosenCode(e))},
                      {QStringLiteral("num_documento"), e.trimmed(identity::kDocumentNumber)},
                      {QStringLiteral("fec_contrato"), contractDay(e)}});
             },
             QStringLiteral("Ya se registró el dato.")}};
        d.fillLists = operationPrepare;
        d.clearMore = [](EntryDialog& e) { e.controls().option(kOperationTerm).clear(); };
        d.afterSave = showOnTheReturnForm;
        return d;
    }();
    return decl;
}

} // namespace kvr::details
