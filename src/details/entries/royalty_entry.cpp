#include "entry_dialogs.h"
#include "record_editors.h"

// The royalties of the return accrued to domiciled beneficiaries, one
// working row of TMPFMBWREGALIAS each: the day of the contract, the
// beneficiary's identity document and name, and the amount accrued. The
// contract day and the document are the row's key: the same beneficiary
// with another contract is a row of its own.
namespace kvr::details {

namespace {

const QString kDate = QStringLiteral("mkeFecContrato");
const QString kType = QStringLiteral("cboTipoDoc");
const QString kDescription = QStringLiteral("txtDescDoc");
const QString kNumber = QStringLiteral("txtNumDoc");
const QString kName = QStringLiteral("txtNomBeneficiario");
const QString kAmount = QStringLiteral("txtMontoDevengado");

const DocumentTypeDecl& documentType() {
    static const DocumentTypeDecl decl = recordDocumentType(kType, kNumber, kDescription);
    return decl;
}

std::vector<EntryCheck> checks() {
    const DocumentTypeDecl& document = documentType();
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
    all.push_back({[](const EntryDialog& e) { return e.trimmed(kName).isEmpty(); },
                   QStringLiteral("Registre el nombre del beneficiario."), kName});
    append(all, amountChecks(kAmount, {QStringLiteral("Registre el monto devengado."),
                                       QStringLiteral("El monto devengado no es válido."),
                                       QStringLiteral("El monto devengado debe ser mayor a 0.")}));
    return all;
}

} // namespace

const EntryDecl& royaltyEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d = recordEditor(
            QStringLiteral("frmDetalleRegalias"),
            QStringLiteral("Registro de Detalle de Regalías a Beneficiarios Domiciliados"), 1053,
            QStringLiteral("Regalía a Beneficiario Domiciliado"));
        // The list hands over the row to modify; its document is shown as handed over.
        d.fields = {
            keyed(dateField(kDate, QStringLiteral("Fecha de Contrato :")),
                  QStringLiteral("fec_contrato"), Written::Date, QStringLiteral("sFechaContrato")),
            documentTypeKey(typeField(kType), documentType(), QStringLiteral("tip_documento"),
                            QStringLiteral("sTipDocumento"), KeyShown::HandedOver),
            descriptionField(kDescription),
            keyed(numberField(kNumber), QStringLiteral("num_documento"), Written::Trimmed,
                  QStringLiteral("sNumDocumento"), KeyShown::HandedOver),
            stored({kName, QStringLiteral("Nombre Beneficiario Domiciliado :"), FieldKind::Name, 40,
                    Changes::OnKey},
                   QStringLiteral("des_ape_nom"), Written::Trimmed),
            stored(amountField(kAmount, QStringLiteral("Monto Devengado (S/.) :")),
                   QStringLiteral("mto_regalia"), Written::Amount),
        };
        d.mode.loadMember = QStringLiteral("sNumDocumento");

        d.table = QStringLiteral("TMPFMBWREGALIAS");
        d.firstFocus = kDate;

        d.checks = checks();
        d.newRowChecks = {duplicateCheck()};
        d.fillLists = [](EntryDialog& e) { prepareDocumentType(e, documentType()); };
        return d;
    }();
    return decl;
}

} // namespace kvr::details
