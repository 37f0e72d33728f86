/*
 * royaltyEntry builds the royalty dialog's declaration once, on its first call, starting from the
 * shared record editor. It then adds the fields, table, checks and list filling specific to
 * royalties. The checks run in a fixed order: contract day, document type and number, name, then
 * amount. The day and document checks are wrapped as key checks. One static document-type
 * declaration is shared by the checks, the key field and the list filling, so all three refer to
 * the same combo and number field.
 */
#include "entry_dialogs.h"
#include "identity_controls.h"
#include "record_editors.h"

// The royalties of the return accrued to domiciled beneficiaries, one
// working row of TMPFMBWREGALIAS each: the day of the contract, the
// beneficiary's identity document and name, and the amount accrued. The
// contract day and the document are the row's key: the same beneficiary
// with another contract is a row of its own.
namespace kvr::details {

namespace {

const QString kRoyaltyDate = QStringLiteral("mkeFecContrato");
const QString kRoyaltyType = QStringLiteral("cboTipoDoc");
const QString kRoyaltyName = QStringLiteral("txtNomBeneficiario");
const QString kRoyaltyAmount = QStringLiteral("txtMontoDevengado");

// Built once, so every caller gets the same instance.
const DocumentTypeDecl& royaltyDocumentType() {
    static const DocumentTypeDecl decl =
        recordDocumentType(kRoyaltyType, identity::kDocumentNumber, identity::kDocumentTypeName);
    return decl;
}

std::vector<EntryCheck> royaltyChecks() {
    const DocumentTypeDecl& document = royaltyDocumentType();
    // The contract day must lie between the fixed day 01/01/1900 and the bound that dayOfPeriod
    // builds from 31/12.
    std::vector<EntryCheck> all = keyChecks(
        dateChecks(kRoyaltyDate, QStringLiteral("Registre correctamente la fecha ."),
                   QStringLiteral("La fecha registrada no es Válida."),
                   fixedDay(QStringLiteral("01/01/1900")), dayOfPeriod(QStringLiteral("31/12"))));
    append(
        all,
        keyChecks({
            {[](const EntryDialog& e) { return e.combo(kRoyaltyType).listIndex() < 0; },
             QStringLiteral("Debe seleccionar el tipo de documento."), kRoyaltyType},
            numberCheck(document, NumberRule::Empty,
                        QStringLiteral("Registre el número de documento.")),
            numberCheck(document, NumberRule::InvalidNumber,
                        QStringLiteral("El número de documento es incorrecto.")),
            numberCheck(document, NumberRule::InvalidRuc,
                        QStringLiteral("El número de RUC es incorrecto.")),
            numberCheck(document, NumberRule::OwnRuc,
                        QStringLiteral("El número de RUC no puede ser igual al del declarante.")),
        }));
    // A name of blanks only counts as empty. This check is not a key check.
    all.push_back({[](const EntryDialog& e) { return e.trimmed(kRoyaltyName).isEmpty(); },
                   QStringLiteral("Registre el nombre del beneficiario."), kRoyaltyName});
    // The three messages, in order: the amount is missing, it is not valid, or it is not above
    // zero.
    append(all, amountChecks(kRoyaltyAmount,
                             {QStringLiteral("Registre el monto devengado."),
                              QStringLiteral("El monto devengado no es válido."),
                              QStringLiteral("El monto devengado debe ser mayor a 0.")}));
    return all;
}

} // namespace

const EntryDecl& royaltyEntry() {
    // The lambda runs once, on the first call, and its result is kept for every later call.
    static const EntryDecl decl = [] {
        EntryDecl d = recordEditor(
            QStringLiteral("frmDetalleRegalias"),
            QStringLiteral("Registro de Detalle de Regalías a Beneficiarios Domiciliados"), 1053,
            QStringLiteral("Regalía a Beneficiario Domiciliado"));
        // The list hands over the row to modify; its document is shown as handed over.
        d.fields = {
            keyed(dateField(kRoyaltyDate, QStringLiteral("Fecha de Contrato :")),
                  QStringLiteral("fec_contrato"), Written::Date, QStringLiteral("sFechaContrato")),
            documentTypeKey(typeField(kRoyaltyType), royaltyDocumentType(),
                            QStringLiteral("tip_documento"), QStringLiteral("sTipDocumento"),
                            KeyShown::HandedOver),
            descriptionField(identity::kDocumentTypeName),
            keyed(numberField(identity::kDocumentNumber), QStringLiteral("num_documento"),
                  Written::Trimmed, QStringLiteral("sNumDocumento"), KeyShown::HandedOver),
            stored({kRoyaltyName, QStringLiteral("Nombre Beneficiario Domiciliado :"),
                    FieldKind::Name, 40, Changes::OnKey},
                   QStringLiteral("des_ape_nom"), Written::Trimmed),
            stored(amountField(kRoyaltyAmount, QStringLiteral("Monto Devengado (S/.) :")),
                   QStringLiteral("mto_regalia"), Written::Amount),
        };
        d.mode.loadMember = QStringLiteral("sNumDocumento");

        d.table = QStringLiteral("TMPFMBWREGALIAS");
        d.firstFocus = kRoyaltyDate;

        d.checks = royaltyChecks();
        // Only a new row is checked against the rows already stored with the same key.
        d.newRowChecks = {duplicateCheck()};
        // Fills the document type combo each time the dialog fills its lists.
        d.fillLists = [](EntryDialog& e) { prepareDocumentType(e, royaltyDocumentType()); };
        return d;
    }();
    return decl;
}

} // namespace kvr::details
