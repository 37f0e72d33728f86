/*
 * Builds the rental record editor once and hands the same declaration to every caller. The
 * editor's fields are bound to the row's columns, and the declaration also carries the checks, the
 * list filling and one extra handler. rentalDocumentType supplies one shared document-type
 * declaration, which the type field, the number checks and prepareDocumentType all read. On save,
 * rentalChecks runs the key checks first, then the name check, then the amount checks. The key
 * checks are wrapped so that they apply to a new row only.
 */
#include "entry_dialogs.h"
#include "identity_controls.h"
#include "record_editors.h"
#include "return_list_entries.h"
#include "vb_text.h"

// The rentals of the return, one working row of TMPFMBWALQUILER each: who
// rents or sub-rents a movable or immovable good to the taxpayer (name and
// identity document) and the yearly amount. The document is the row's key.
// The number takes no key until a type is chosen.
namespace kvr::details {

namespace {

const QString kRentalName = QStringLiteral("txtNombresAlquiler");
const QString kRentalHeading = QStringLiteral("lblDocumento");
const QString kRentalType = QStringLiteral("CmbTipDoc245");
const QString kRentalAmount = QStringLiteral("txtMontoAnual");

// The declaration is built on the first call as a function-local static, so every later call
// returns the same object. Its number and description fields are identity's shared controls.
const DocumentTypeDecl& rentalDocumentType() {
    static const DocumentTypeDecl decl = [] {
        DocumentTypeDecl d =
            recordDocumentType(kRentalType, identity::kDocumentNumber, identity::kDocumentTypeName);
        d.noTypeMessage = QStringLiteral("Tipo de Documento Inválido");
        d.focusNumberOnChoice = true;
        return d;
    }();
    return decl;
}

// An empty code is what the check under the "Tipo de Documento Inválido" message refuses, so an
// empty code stands for no usable type.
QString rentalTypeCode(const EntryDialog& e) {
    return documentTypeCode(e.combo(kRentalType).text());
}

// The number is tested before the type.
std::vector<EntryCheck> rentalChecks() {
    const DocumentTypeDecl& document = rentalDocumentType();
    const QString invalidNumber = QStringLiteral("Número de Documento Inválido");
    // keyChecks makes these five run for a new row only. In Modify the type and number are locked,
    // and a stored number that a rule would now refuse still saves.
    std::vector<EntryCheck> all = keyChecks({
        numberCheck(document, NumberRule::Empty, invalidNumber),
        {[](const EntryDialog& e) { return rentalTypeCode(e).isEmpty(); },
         QStringLiteral("Tipo de Documento Inválido"), kRentalType},
        numberCheck(document, NumberRule::InvalidNumber, invalidNumber),
        numberCheck(document, NumberRule::InvalidRuc, QStringLiteral("Número de RUC es Invalido")),
        numberCheck(
            document, NumberRule::OwnRuc,
            QStringLiteral("No puede registrar alquiler con el número de RUC del declarante")),
    });
    // The name and amount checks sit outside keyChecks, so they also run in Modify. A name made
    // only of blanks fails because the text is trimmed first.
    all.push_back({[](const EntryDialog& e) { return e.trimmed(kRentalName).isEmpty(); },
                   QStringLiteral("Ingrese Nombres o Razón Social"), kRentalName});
    // The three messages follow amountChecks' order: nothing typed, a text that is not a whole
    // amount of at most kAmountDigits digits, and zero.
    append(all, amountChecks(kRentalAmount,
                             {QStringLiteral("Debe ingresar el monto anual del alquiler"),
                              QStringLiteral("El monto anual del alquiler no es válido."),
                              QStringLiteral("El monto anual del alquiler debe ser mayor a 0.")}));
    return all;
}

} // namespace

const EntryDecl& rentalEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d = recordEditor(QStringLiteral("frmDetalleAlquileres"),
                                   QStringLiteral("Registro de Detalle de Alquileres"), 1031,
                                   QStringLiteral("Alquiler"));
        // The list hands over the document of the row to modify, shown as handed over.
        d.fields = {
            stored({kRentalName,
                    QStringLiteral("Apellidos y nombres, denominación o razón social de la "
                                   "persona que le alquila  o sub-alquila el bien mueble o "
                                   "inmueble :"),
                    FieldKind::Name, 40, Changes::OnKey},
                   QStringLiteral("des_nom_razon")),
            documentTypeKey({kRentalType, QStringLiteral("Tipo :"), FieldKind::Combo, 0,
                             Changes::OnSelect, false},
                            rentalDocumentType(), QStringLiteral("tipo_doc"),
                            QStringLiteral("sTipoDoc"), KeyShown::HandedOver),
            descriptionField(identity::kDocumentTypeName,
                             QStringLiteral("Descripción del  Tipo de Documento :")),
            keyed({identity::kDocumentNumber, QStringLiteral("Número de Documento :"),
                   FieldKind::DocumentNumber, 15, Changes::OnKey},
                  QStringLiteral("nro_doc"), Written::AsTyped, QStringLiteral("sNumDoc"),
                  KeyShown::HandedOver),
            stored(amountField(kRentalAmount, QStringLiteral("Monto  anual del alquiler (S/.) :")),
                   QStringLiteral("mto_alquiler"), Written::Amount),
        };
        d.moreControls = {labelControl(
            kRentalHeading,
            QStringLiteral("Documento de identidad de la persona que le alquila el bien :"))};
        // The heading label sits between the name and the document controls, so it titles the
        // type, description and number beneath it.
        d.rowOrder = {kRentalName,
                      kRentalHeading,
                      kRentalType,
                      identity::kDocumentTypeName,
                      identity::kDocumentNumber,
                      kRentalAmount};
        // Its buttons have no access keys, and the leave button is named apart.
        d.buttons = {QStringLiteral("CmdGrabar"), QStringLiteral("Aceptar"),
                     QStringLiteral("cmdCancelar"), QStringLiteral("Salir")};
        d.mode.loadMember = QStringLiteral("sNumDoc");

        d.table = QStringLiteral("TMPFMBWALQUILER");
        // Focus starts on the type list because the number cannot be typed until a type is chosen.
        d.firstFocus = kRentalType;

        d.checks = rentalChecks();
        // The duplicate test runs only for a new row, since in Modify the key is neither changed
        // nor written again.
        d.newRowChecks = {duplicateCheck()};
        d.fillLists = [](EntryDialog& e) { prepareDocumentType(e, rentalDocumentType()); };
        // The name is kept without the blanks around it once it is left.
        d.moreHandlers = [](EntryDialog& e) {
            // Trimming happens when the field is left, not on each key, so blanks typed between
            // words survive while typing. The handler holds the dialog by reference.
            e.controls().setHandler(kRentalName, ControlEvent::LostFocus, [&e] {
                e.setFieldText(kRentalName, vb::Trim(e.fieldText(kRentalName)));
            });
        };
        return d;
    }();
    return decl;
}

} // namespace kvr::details
