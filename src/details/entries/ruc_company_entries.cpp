/*
 * declare builds one EntryDecl from a RucCompanyVariant, and each public function keeps one static
 * declaration built from its own variant. Every variant gets the RUC key field and the business
 * name. withAmount adds the invested amount field and its two checks, casillaMember adds the
 * sCasilla member, and mustStartWith20 adds a prefix check. The box number goes into the fixed key
 * column casilla, so each dialog's key carries its own box within the shared table.
 */
#include "entry_dialogs.h"

#include "identity_controls.h"
#include "row_mapping.h"
#include "vb_number.h"

// The two dialogs of companies named by RUC in TMPFMBWDETVAR: the companies
// of a reorganisation (box 278, counted) and the investments in the Amazon
// region (box 150, summed). They differ in the box, the captions, the amount
// of box 150 and a few checks.
namespace kvr::details {

namespace {

const QString kAmountField = QStringLiteral("txtMontoInv");

// The settings that tell the two dialogs apart. A field left out takes its default here: no help
// context, no amount, no sCasilla member and no prefix check.
struct RucCompanyVariant {
    QString dialog;
    QString casilla;
    QString caption;
    int helpContext = 0;
    bool withAmount = false;
    bool casillaMember = false;   // box 150 receives sCasilla (not read)
    bool mustStartWith20 = false; // box 278
    QString ownRucMessage;
};

EntryDecl declare(const RucCompanyVariant& v) {
    EntryDecl d;
    d.dialog = v.dialog;
    // The members in order: sRuc and iAccion, then sCasilla when the variant asks for it, then
    // bHistorico, sCorrel and sNumRuc.
    d.protocol.members = {{QStringLiteral("sRuc"), MemberType::Text},
                          {QStringLiteral("iAccion"), MemberType::Byte}};
    if (v.casillaMember) {
        d.protocol.members.push_back({QStringLiteral("sCasilla"), MemberType::Text});
    }
    d.protocol.members.insert(d.protocol.members.end(),
                              {{QStringLiteral("bHistorico"), MemberType::Boolean},
                               {QStringLiteral("sCorrel"), MemberType::Text},
                               {QStringLiteral("sNumRuc"), MemberType::Text}});
    // The caption is captured by value, so the declaration keeps it after the variant is gone.
    d.caption = [caption = v.caption](const EntryDialog&) { return caption; };
    d.helpContext = v.helpContext;
    d.frameCaption = QStringLiteral("Empresa");
    // The list hands over the RUC of the row to modify, shown as handed over.
    d.fields = {
        keyed({identity::kDocumentNumber, QStringLiteral("Número de RUC :"), FieldKind::Amount, 11},
              QStringLiteral("nro_ruc"), Written::Trimmed, QStringLiteral("sNumRuc"),
              KeyShown::HandedOver),
        stored({identity::kBusinessName, QStringLiteral("Razón Social :"), FieldKind::Name, 40},
               QStringLiteral("des_razon"), Written::Trimmed)};
    // Only box 150 has the invested amount field, written as an Amount into monto.
    if (v.withAmount) {
        d.fields.push_back(
            stored({kAmountField, QStringLiteral("Monto Invertido :"), FieldKind::Amount, 12},
                   QStringLiteral("monto"), Written::Amount));
    }
    d.mode.loadMember = QStringLiteral("sNumRuc");
    d.table = QStringLiteral("TMPFMBWDETVAR");
    // The box is a key value that no field shows, so it goes into every key this dialog builds.
    d.moreKeyColumns = {fixedColumn(QStringLiteral("casilla"), v.casilla)};
    d.firstFocus = identity::kDocumentNumber;

    // The RUC as typed, trimmed of blanks; the checks below compare this form.
    const auto ruc = [](const EntryDialog& e) { return e.trimmed(identity::kDocumentNumber); };
    d.checks.push_back({[ruc](const EntryDialog& e) { return ruc(e).isEmpty(); },
                        QStringLiteral("Registre el número de RUC"), identity::kDocumentNumber});
    d.checks.push_back({[](const EntryDialog& e) {
                            // ValidaRuc receives the untrimmed text, unlike the other RUC checks.
                            return !e.services().util.ValidaRuc(
                                e.fieldText(identity::kDocumentNumber));
                        },
                        QStringLiteral("Número de RUC es Invalido"), identity::kDocumentNumber});
    if (v.mustStartWith20) {
        // For box 278 a RUC that passed ValidaRuc must also start with "20".
        d.checks.push_back({[ruc](const EntryDialog& e) { return !ruc(e).startsWith(u"20"); },
                            QStringLiteral("Número de RUC es Invalido. Debe empezar con 20"),
                            identity::kDocumentNumber});
    }
    d.checks.push_back(
        {[ruc](const EntryDialog& e) { return ruc(e) == e.memberText(QStringLiteral("sRuc")); },
         v.ownRucMessage, identity::kDocumentNumber});
    d.checks.push_back(
        {[](const EntryDialog& e) { return e.trimmed(identity::kBusinessName).isEmpty(); },
         QStringLiteral("Ingrese la Razón Social"), identity::kBusinessName});
    if (v.withAmount) {
        d.checks.push_back({[](const EntryDialog& e) { return e.trimmed(kAmountField).isEmpty(); },
                            QStringLiteral("Registre el monto invertido."), kAmountField});
        d.checks.push_back(
            {[](const EntryDialog& e) { return vb::Val(e.trimmed(kAmountField)) == 0; },
             QStringLiteral("El monto invertido debe ser mayor a 0."), kAmountField});
    }
    // Only a new row is checked against the rows already stored with the same key.
    d.newRowChecks = {duplicateCheck()};
    return d;
}

} // namespace

const EntryDecl& reorganisedCompanyEntry() {
    // Box 278 leaves the help context at 0 and has no amount and no sCasilla member.
    static const EntryDecl decl = declare({
        .dialog = QStringLiteral("frmDetEmpresasReorg"),
        .casilla = QStringLiteral("278"),
        .caption = QStringLiteral("Registro Empresa Reorganizada"),
        .mustStartWith20 = true,
        .ownRucMessage = QStringLiteral("El número de RUC no debe ser igual al del declarante."),
    });
    return decl;
}

const EntryDecl& amazonInvestmentEntry() {
    // Box 150 carries the invested amount and receives the sCasilla member, but has no prefix
    // check.
    static const EntryDecl decl = declare({
        .dialog = QStringLiteral("frmDetInverAmazoniaIng"),
        .casilla = QStringLiteral("150"),
        .caption = QStringLiteral("Registro de Inversiones en la Amazonía"),
        .helpContext = 1045,
        .withAmount = true,
        .casillaMember = true,
        .ownRucMessage = QStringLiteral("El Número de RUC no puede ser igual al del declarante"),
    });
    return decl;
}

} // namespace kvr::details
