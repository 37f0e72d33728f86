/*
 * Declares the royalty entry dialog once, with its six fields, its checks, how a listed row fills
 * the screen and how the row's key and values are read back. checks() assembles the validation
 * from shared builders, and fill() loads the row handed over by the list. loadKey gives the key of
 * the row as handed over, while screenKey gives it as now typed. documentType() is the one
 * document-type declaration that the checks, fill and the combo preparation all share.
 */
#include "db_types.h"
#include "entry_dialogs.h"
#include "record_editors.h"
#include "return_list_entries.h"

// The royalties of the return accrued to domiciled beneficiaries, one
// working row of TMPFMBWREGALIAS each: the day of the contract, the
// beneficiary's identity document and name, and the amount accrued. The
// contract day and the document are the row's key: the same beneficiary
// with another contract is a row of its own.
namespace kvr::details {

namespace {

// Each name both declares a field below and reads it back in the checks, fill and key lambdas, so
// renaming it in one place alone breaks that link.
const QString kDate = QStringLiteral("mkeFecContrato");
const QString kType = QStringLiteral("cboTipoDoc");
const QString kDescription = QStringLiteral("txtDescDoc");
const QString kNumber = QStringLiteral("txtNumDoc");
const QString kName = QStringLiteral("txtNomBeneficiario");
const QString kAmount = QStringLiteral("txtMontoDevengado");

const DocumentTypeDecl& documentType() {
    // Built on first use and shared by the checks, fill and fillLists, so all three work on the
    // same type combo, number and description controls.
    static const DocumentTypeDecl decl = recordDocumentType(kType, kNumber, kDescription);
    return decl;
}

// The contract day handed over by the list ("dd/mm/yyyy", or as the row
// stores it) as the value of the date column; Null when it is no day.
QVariant contractDay(const QString& handedOver) {
    // An empty or unreadable text yields a Null QVariant rather than a default day, so no made-up
    // day enters the load key.
    const auto day = db::parseDate(handedOver);
    return day ? QVariant(*day) : QVariant();
}

// The checks are listed in this order: the date, the document type and number, the name, and then
// the amount.
std::vector<EntryCheck> checks() {
    const DocumentTypeDecl& document = documentType();
    // The date checks get the fixed day 01/01/1900 and the period's 31/12. They are wrapped in
    // keyChecks because the contract day belongs to the row's key, like the type and number below;
    // the name and amount checks are not wrapped.
    std::vector<EntryCheck> all = keyChecks(
        dateChecks(kDate, QStringLiteral("Registre correctamente la fecha ."),
                   QStringLiteral("La fecha registrada no es Válida."),
                   fixedDay(QStringLiteral("01/01/1900")), dayOfPeriod(QStringLiteral("31/12"))));
    append(
        all,
        keyChecks({
            {[](const EntryDialog& e) { return e.combo(kType).listIndex() < 0; },
             QStringLiteral("Debe seleccionar el tipo de documento."), kType},
            numberCheck(document, NumberRule::Empty,
                        QStringLiteral("Registre el número de documento.")),
            numberCheck(document, NumberRule::InvalidNumber,
                        QStringLiteral("El número de documento es incorrecto.")),
            numberCheck(document, NumberRule::InvalidRuc,
                        QStringLiteral("El número de RUC es incorrecto.")),
            numberCheck(document, NumberRule::OwnRuc,
                        QStringLiteral("El número de RUC no puede ser igual al del declarante.")),
        }));
    // A name made only of spaces counts as missing, since the text is trimmed first.
    all.push_back({[](const EntryDialog& e) { return e.trimmed(kName).isEmpty(); },
                   QStringLiteral("Registre el nombre del beneficiario."), kName});
    // The three messages cover an empty amount, an unreadable amount, and an amount that is not
    // above 0.
    append(all, amountChecks(kAmount, {QStringLiteral("Registre el monto devengado."),
                                       QStringLiteral("El monto devengado no es válido."),
                                       QStringLiteral("El monto devengado debe ser mayor a 0.")}));
    return all;
}

// The type and number come from the dialog's members, while the day, name and amount come from the
// row's columns. The type is selected by its code through DocumentTypeField rather than by list
// position.
void fill(EntryDialog& e, const ColumnValues& row) {
    fillDate(e, kDate, row, QStringLiteral("fec_contrato"));
    DocumentTypeField(documentType(), e).selectCode(e.memberText(QStringLiteral("sTipDocumento")));
    e.setFieldText(kNumber, e.memberText(QStringLiteral("sNumDocumento")));
    e.setFieldText(kName, columnText(row, QStringLiteral("des_ape_nom")));
    e.setFieldText(kAmount, columnText(row, QStringLiteral("mto_regalia")));
}

} // namespace

const EntryDecl& royaltyEntry() {
    static const EntryDecl decl = [] {
        // The declaration starts from recordEditor's defaults for this dialog and is then given
        // its fields, keys and checks.
        EntryDecl d = recordEditor(
            QStringLiteral("frmDetalleRegalias"),
            QStringLiteral("Registro de Detalle de Regalías a Beneficiarios Domiciliados"), 1053,
            QStringLiteral("Regalía a Beneficiario Domiciliado"));
        d.fields = {
            dateField(kDate, QStringLiteral("Fecha de Contrato :")),
            typeField(kType),
            descriptionField(kDescription),
            numberField(kNumber),
            {kName, QStringLiteral("Nombre Beneficiario Domiciliado :"), FieldKind::Name, 40,
             Changes::OnKey},
            amountField(kAmount, QStringLiteral("Monto Devengado (S/.) :")),
        };
        d.mode.loadMember = QStringLiteral("sNumDocumento");

        d.table = QStringLiteral("TMPFMBWREGALIAS");
        // The order of these columns matches both loadKey and screenKey.
        d.keyColumns = {QStringLiteral("tip_documento"), QStringLiteral("num_documento"),
                        QStringLiteral("fec_contrato")};
        // The key of the row handed over, read from the dialog's members. The day goes through
        // contractDay, so a day that does not parse becomes Null.
        d.loadKey = [](const EntryDialog& e) {
            return ColumnValues{
                {QStringLiteral("tip_documento"),
                 numericKey(e.memberText(QStringLiteral("sTipDocumento")))},
                {QStringLiteral("num_documento"), e.memberText(QStringLiteral("sNumDocumento"))},
                {QStringLiteral("fec_contrato"),
                 contractDay(e.memberText(QStringLiteral("sFechaContrato")))}};
        };
        // Read from the controls: the type code comes from the combo's text through
        // documentTypeCode, and the number is trimmed, so surrounding spaces never enter the key.
        d.screenKey = [](const EntryDialog& e) {
            return ColumnValues{{QStringLiteral("tip_documento"),
                                 numericKey(documentTypeCode(e.combo(kType).text()))},
                                {QStringLiteral("num_documento"), e.trimmed(kNumber)},
                                {QStringLiteral("fec_contrato"), dateValue(e.fieldText(kDate))}};
        };
        // Only the columns outside the key are listed; plainAmount turns the shown amount into the
        // value that is stored.
        d.values = [](const EntryDialog& e) {
            return ColumnValues{{QStringLiteral("des_ape_nom"), e.trimmed(kName)},
                                {QStringLiteral("mto_regalia"), plainAmount(e.fieldText(kAmount))}};
        };
        d.fill = fill;
        // These are the same three controls that screenKey reads.
        d.keyFields = {kDate, kType, kNumber};
        d.firstFocus = kDate;

        d.checks = checks();
        // Rows being added also get duplicateCheck, on top of the checks above.
        d.newRowChecks = {duplicateCheck()};
        // Fills the type combo from the shared document-type declaration.
        d.fillLists = [](EntryDialog& e) { prepareDocumentType(e, documentType()); };
        return d;
    }();
    return decl;
}

} // namespace kvr::details
