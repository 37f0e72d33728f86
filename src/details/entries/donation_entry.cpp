#include "entry_dialogs.h"
#include "row_limit.h"
#include "row_mapping.h"
#include "vb_number.h"

// The donations of box 227, one working row of TMPFQZNDONAC each: the donee
// named by RUC, its name, the day of the donation and the amount as typed
// (it may hold a decimal point). A row is keyed by the donee's RUC and the
// day; the day is typed and passed between the dialogs as dd/mm/yyyy and
// stored as a date. At most 50 donations are entered.
namespace kvr::details {

namespace {

const QString kDonationRuc = QStringLiteral("txtNumRUC");
const QString kDonationName = QStringLiteral("txtNombres");
const QString kDonationDate = QStringLiteral("mkeFecDonacion");
const QString kDonationAmount = QStringLiteral("txtMontoDonacion");

// The checks of a date typed whole, and of one left with blanks.
bool dateTyped(const EntryDialog& e) {
    return isComplete(e.fieldText(kDonationDate));
}

bool outsideThePeriod(const EntryDialog& e) {
    const QString year = e.services().periodo;
    return !e.services().util.ValidaFecha(e.fieldText(kDonationDate),
                                          QStringLiteral("01/01/") + year,
                                          QStringLiteral("31/12/") + year);
}

std::vector<EntryCheck> donationChecks() {
    const auto ruc = [](const EntryDialog& e) { return e.trimmed(kDonationRuc); };
    // The checks leave the focus where it is.
    return {
        {[ruc](const EntryDialog& e) { return ruc(e).isEmpty(); },
         QStringLiteral("Debe registrar el número de RUC "),
         {}},
        {[](const EntryDialog& e) {
             return !e.services().util.ValidaRuc(e.fieldText(kDonationRuc));
         },
         QStringLiteral("El  número de RUC registrado no es válido"),
         {}},
        {[ruc](const EntryDialog& e) { return ruc(e) == e.memberText(QStringLiteral("sRuc")); },
         QStringLiteral("El  número de RUC registrado no debe ser igual al RUC del declarante."),
         {}},
        {[](const EntryDialog& e) { return e.trimmed(kDonationName).isEmpty(); },
         QStringLiteral("Debe registrar Apellidos y Nombres, o Razón Social"),
         {}},
        {[](const EntryDialog& e) {
             return dateTyped(e) && !isRealDate(e.fieldText(kDonationDate));
         },
         QStringLiteral("La Fecha de donación no es Válida "),
         {}},
        {[](const EntryDialog& e) { return dateTyped(e) && outsideThePeriod(e); },
         QStringLiteral("La Fecha de Donación Registrada No es Válida"),
         {}},
        {[](const EntryDialog& e) {
             return e.fieldText(kDonationDate) == emptyText(FieldKind::Date);
         },
         QStringLiteral("Debe registrar la Fecha de Donación."),
         {}},
        {[](const EntryDialog& e) { return !dateTyped(e); },
         QStringLiteral("La Fecha de Donación No es Válida "),
         {}},
        {[](const EntryDialog& e) { return e.trimmed(kDonationAmount).isEmpty(); },
         QStringLiteral("Debe registrar el monto de la donación"),
         {}},
        {[](const EntryDialog& e) { return vb::Val(e.trimmed(kDonationAmount)) == 0; },
         QStringLiteral("El monto de la donación No puede ser 0. "),
         {}},
    };
}

} // namespace

const EntryDecl& donationEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmDetalleDonaciones");
        d.protocol.members = {{QStringLiteral("sRuc"), MemberType::Text},
                              {QStringLiteral("iAccion"), MemberType::Integer},
                              {QStringLiteral("bHistorico"), MemberType::Boolean},
                              {QStringLiteral("sCorrel"), MemberType::Text},
                              {QStringLiteral("sRucDonante"), MemberType::Text},
                              {QStringLiteral("sFecDonacion"), MemberType::Text}};
        d.caption = [](const EntryDialog&) {
            return QStringLiteral("Detalle de Donaciones -  Casilla 227");
        };
        d.helpContext = 1043;
        d.frameCaption = QStringLiteral("Registro del Detalle de Donaciones");
        // The list hands over the donee's RUC and the day of the row to modify.
        d.fields = {
            keyed({kDonationRuc, QStringLiteral("RUC de la entidad beneficiaria : "),
                   FieldKind::RucDigits, 11, Changes::Never},
                  QStringLiteral("num_documento"), Written::Trimmed, QStringLiteral("sRucDonante")),
            stored({kDonationName,
                    QStringLiteral("Nombre o denominación de la entidad beneficiaria : "),
                    FieldKind::Name, 40, Changes::OnChange},
                   QStringLiteral("des_nom_razon"), Written::Trimmed),
            keyed({kDonationDate, QStringLiteral("Fecha de Donación : "), FieldKind::Date, 10,
                   Changes::OnChange},
                  QStringLiteral("fec_donacion"), Written::Date, QStringLiteral("sFecDonacion")),
            stored({kDonationAmount, QStringLiteral("Monto de la Donación : "),
                    FieldKind::AmountWithDecimals, 12, Changes::OnKey},
                   QStringLiteral("mto_donacion"), Written::Trimmed),
        };
        d.mode.loadMember = QStringLiteral("sRucDonante");

        // The donee is named by RUC.
        d.table = QStringLiteral("TMPFQZNDONAC");
        d.moreKeyColumns = {fixedColumn(QStringLiteral("tip_documento"), 6)};
        d.firstFocus = kDonationRuc;

        d.checks = donationChecks();
        // The cap holds at every new row, however many this opening has added.
        d.newRowChecks = {
            rowLimitCheck(donationLimit()),
            duplicateCheck(
                QStringLiteral("Ya existe registrada una donación para ese número de RUC y Fecha")),
        };
        return d;
    }();
    return decl;
}

} // namespace kvr::details
