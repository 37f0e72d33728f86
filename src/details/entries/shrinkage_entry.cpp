/*
 * shrinkageEntry builds the shrinkage dialog's declaration once, on its first call, from the
 * shared record editor. The key is made of the issuer combo, the report number, and the document
 * type and number. The checks run issuer and report first, then the date, the document, and
 * finally name, registration and amount. The registration number is required only when the
 * issuer's code is kProfessional. Besides the shared duplicate check, a new row must pass
 * documentOfAnotherIssuer, which compares two row counts taken from the key on screen.
 */
#include "entry_dialogs.h"
#include "identity_controls.h"
#include "param_combos.h"
#include "record_editors.h"
#include "row_mapping.h"

// The shrinkage of the return, one working row of TMPFMBWMERMAS each: a loss
// of stock backed by a technical report. A row names who made the report (a
// registered professional or a competent technical body), its number and
// day, the issuer's identity document and name, the professional's
// registration number and the amount. The issuer type, report number and
// document are the row's key; one document may back several reports, all
// under the same issuer type.
namespace kvr::details {

namespace {

// Control names, used by the field declarations and by the checks alike.
const QString kIssuer = QStringLiteral("cboInformeElabPor");
const QString kReport = QStringLiteral("txtNumInforme");
const QString kShrinkageDate = QStringLiteral("mkeFecInfTecnico");
const QString kShrinkageType = QStringLiteral("cboTipoDoc");
const QString kShrinkageName = QStringLiteral("txtDesNomRazon");
const QString kRegistration = QStringLiteral("txtNumColegiatura");
const QString kShrinkageAmount = QStringLiteral("txtMontoMerma");

// The key columns of the issuer type and of the document.
const QString kIssuerColumn = QStringLiteral("ind_inf_tecnico");
// These column names are shared by the key fields and by documentOfAnotherIssuer, so the counts
// there match the stored key.
const QString kTypeColumn = QStringLiteral("tip_documento");
const QString kNumberColumn = QStringLiteral("num_documento");

// The issuer that must give its registration number: a registered professional.
const QString kProfessional = QStringLiteral("1");

ParamComboDecl issuers() {
    // Each call returns a new declaration; the key field and shrinkagePrepare both build theirs
    // from here.
    return codeChoice(kIssuer, QStringLiteral("838"), 45);
}

const DocumentTypeDecl& shrinkageDocumentType() {
    static const DocumentTypeDecl decl =
        recordDocumentType(kShrinkageType, identity::kDocumentNumber, identity::kDocumentTypeName);
    return decl;
}

QString issuerCode(const EntryDialog& e) {
    // The code is read from the combo's shown text, which holds the description first.
    return paramItemCode(ParamLayout::DescriptionFirst, e.combo(kIssuer).text());
}

// The document on screen is already in a row of another issuer type.
bool documentOfAnotherIssuer(const EntryDialog& e) {
    // Without the issuer column, the document's rows are counted across every issuer; with it,
    // only the screen issuer's rows. The report number is dropped from both counts. For example,
    // document D stored twice under issuer 1 and once under issuer 2, with issuer 1 on screen,
    // gives 3 > 2, so the check is true. If every row of D is under issuer 1, the counts are equal
    // and the check is false.
    const ColumnValues key = screenKeyOf(e);
    const ColumnValues document = onlyColumns(key, {kTypeColumn, kNumberColumn});
    const ColumnValues sameIssuer = onlyColumns(key, {kTypeColumn, kNumberColumn, kIssuerColumn});
    return e.rows().count(document) > e.rows().count(sameIssuer);
}

std::vector<EntryCheck> shrinkageChecks() {
    const DocumentTypeDecl& document = shrinkageDocumentType();
    // The issuer and the report number are key checks. A report made only of hyphens fails as
    // invalid.
    std::vector<EntryCheck> all = keyChecks({
        {[](const EntryDialog& e) { return e.combo(kIssuer).listIndex() < 0; },
         QStringLiteral("Debe seleccionar quién elaboró el informe técnico."), kIssuer},
        {[](const EntryDialog& e) { return e.trimmed(kReport).isEmpty(); },
         QStringLiteral("Registre el número del informe técnico."), kReport},
        {[](const EntryDialog& e) { return onlyHyphens(e, kReport); },
         QStringLiteral("El número del informe técnico es inválido."), kReport},
    });
    // The report day must lie between the fixed days 01/01/1950 and 01/01/2500.
    append(all, dateChecks(kShrinkageDate, QStringLiteral("Registre correctamente la fecha ."),
                           QStringLiteral("La registrada Fecha no es Válida."),
                           fixedDay(QStringLiteral("01/01/1950")),
                           fixedDay(QStringLiteral("01/01/2500"))));
    append(all, keyChecks({
                    {[](const EntryDialog& e) { return e.combo(kShrinkageType).listIndex() < 0; },
                     QStringLiteral("Debe seleccionar el tipo de documento."), kShrinkageType},
                    numberCheck(document, NumberRule::Empty,
                                QStringLiteral("Registre el número de documento.")),
                    numberCheck(document, NumberRule::InvalidNumber,
                                QStringLiteral("El número de documento es incorrecto.")),
                    numberCheck(document, NumberRule::InvalidRuc,
                                QStringLiteral("El número de RUC es incorrecto.")),
                    numberCheck(document, NumberRule::OwnRuc,
                                QStringLiteral(
                                    "El número de RUC no debe ser igual al RUC del declarante.")),
                }));
    append(all, {
                    {[](const EntryDialog& e) { return e.trimmed(kShrinkageName).isEmpty(); },
                     QStringLiteral("Registre los nombres o razón social ."), kShrinkageName},
                    {[](const EntryDialog& e) {
                         // A registration number is required only when the issuer is a registered
                         // professional; for any other issuer it may stay empty.
                         return issuerCode(e) == kProfessional &&
                                e.trimmed(kRegistration).isEmpty();
                     },
                     QStringLiteral("Debe registrar el número de colegiatura ."), kRegistration},
                });
    // The three messages, in order: the amount is missing, it is not valid, or it is not above
    // zero.
    append(all, amountChecks(kShrinkageAmount,
                             {QStringLiteral("Registre el monto de la merma."),
                              QStringLiteral("El monto de la merma no es válido."),
                              QStringLiteral("El monto de la merma debe ser mayor a 0.")}));
    return all;
}

void shrinkagePrepare(EntryDialog& e) {
    // Fills the document type combo, then the issuer combo from a fresh declaration.
    prepareDocumentType(e, shrinkageDocumentType());
    ParamCombo(issuers(), e).fill();
}

} // namespace

const EntryDecl& shrinkageEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d = recordEditor(QStringLiteral("frmDetalleMermas"),
                                   QStringLiteral("Registro de Detalle de Mermas"), 1050,
                                   QStringLiteral("Merma"));
        // The list hands over the row to modify; its key is shown as handed over.
        d.fields = {
            paramComboKey({kIssuer, QStringLiteral("Informe Técnico Elaborado por :"),
                           FieldKind::Combo, 0, Changes::Never, false},
                          issuers(), kIssuerColumn, QStringLiteral("sIndInfTecnico"),
                          KeyShown::HandedOver),
            keyed({kReport, QStringLiteral("N° de Informe Técnico :"), FieldKind::ReportNumber, 15,
                   Changes::Never},
                  QStringLiteral("num_inf_tecnico"), Written::Trimmed,
                  QStringLiteral("sNumInfTecnico"), KeyShown::HandedOver),
            stored(dateField(kShrinkageDate, QStringLiteral("Fecha de Informe Técnico :")),
                   QStringLiteral("fec_inf_tecnico"), Written::Date),
            documentTypeKey(typeField(kShrinkageType), shrinkageDocumentType(), kTypeColumn,
                            QStringLiteral("sTipDocumento"), KeyShown::HandedOver),
            descriptionField(identity::kDocumentTypeName),
            keyed(numberField(identity::kDocumentNumber), kNumberColumn, Written::Trimmed,
                  QStringLiteral("sNumDocumento"), KeyShown::HandedOver),
            stored({kShrinkageName, QStringLiteral("Apellidos y nombres / Razón Social :"),
                    FieldKind::Name, 40, Changes::OnKey},
                   QStringLiteral("des_nom_razon")),
            stored({kRegistration, QStringLiteral("Nro. Colegiatura :"), FieldKind::ReportNumber,
                    15, Changes::Never},
                   QStringLiteral("num_colegiatura")),
            stored(amountField(kShrinkageAmount, QStringLiteral("Importe de la Merma en S/.  :")),
                   QStringLiteral("mto_merma"), Written::Amount),
        };
        d.mode.loadMember = QStringLiteral("sNumDocumento");

        d.table = QStringLiteral("TMPFMBWMERMAS");
        d.firstFocus = kIssuer;

        d.checks = shrinkageChecks();
        // Each check fails when it returns true. The second refuses a document already stored
        // under a different issuer type, even with a new report number.
        d.newRowChecks = {
            duplicateCheck(),
            {documentOfAnotherIssuer,
             QStringLiteral("Ya se registró el mismo tipo y número de documento para otro tipo "
                            "elaboración del informe técnico.")},
        };
        // Runs whenever the dialog fills its lists, so both combos are filled each time.
        d.fillLists = shrinkagePrepare;
        return d;
    }();
    return decl;
}

} // namespace kvr::details
