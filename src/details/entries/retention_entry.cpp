#include "detail_list.h"
#include "entry_dialogs.h"
#include "identity_checks.h"
#include "identity_controls.h"
#include "retention_rate.h"
#include "row_mapping.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <optional>

// A retention on distributed profits, a row of TMPFQZNREDUIT: who received
// the distribution (identity document and name), the day it was agreed, the
// taxable base, the retention at the rate in force on that day, and the day
// it was paid. Each new row takes the next number of the return, so one
// beneficiary may hold several retentions.
namespace kvr::details {

namespace {

const QString kAgreed = QStringLiteral("mkeFecDistrib");
const QString kRetentionBase = QStringLiteral("txtBaseImponible");
const QString kRetention = QStringLiteral("mkeRetencion");
const QString kPaid = QStringLiteral("mkeFecPago");
// The caption of the dividend's group.
const QString kDividendGroup = QStringLiteral("fraDividendo");

const QString kDistribution = QStringLiteral("sNumDistribucion");
const QString kRetentionCorrelative = QStringLiteral("num_correlativo");

const QString kAgreedInvalid = QStringLiteral("La fecha de Acuerdo no es Válida.");
const QString kAgreedYear = QStringLiteral("El año de la fecha de Acuerdo no es Válido.");
const QString kPaidInvalid = QStringLiteral("La fecha de Pago no es Válida.");
const QString kPaidYear = QStringLiteral("El año de la fecha de Pago no es Válido.");

const QString kRetentionShownAmount = QStringLiteral("###,###,###,##0.00");
const QString kRetentionStoredAmount = QStringLiteral("###########0.00");
// The last day a retention of the period may have been paid.
const QString kLastPaymentKey = QStringLiteral("20070417");

// Other documents, like a RUC, start as a business name; the consolidated
// type is not offered.
IdentityDecl retentionDeclareIdentity() {
    IdentityDecl decl = usualIdentity();
    decl.document.without99 = true;
    decl.document.noTypeLength = 8;
    decl.document.focusNumberOnChoice = true;
    decl.names.businessFirst = {QStringLiteral("06"), QStringLiteral("00")};
    return decl;
}

const IdentityDecl& retentionIdentity() {
    static const IdentityDecl decl = retentionDeclareIdentity();
    return decl;
}

int yearOf(const QString& ddmmyyyy) {
    return static_cast<int>(vb::Val(vb::Right(ddmmyyyy, 4)));
}

int period(const EntryDialog& e) {
    return static_cast<int>(vb::Val(e.services().periodo));
}

bool withinDateRange(const EntryDialog& e, const QString& date) {
    return e.services().util.ValidaFecha(date, QStringLiteral("01/01/1850"),
                                         QStringLiteral("01/01/2500"));
}

bool agreedAfterThePeriod(const EntryDialog& e) {
    return yearOf(e.fieldText(kAgreed)) > period(e);
}

bool paidOutsideItsYears(const EntryDialog& e) {
    const int year = yearOf(e.fieldText(kPaid));
    return year < period(e) || year > period(e) + 1;
}

// The payment day is optional: one not typed whole counts as none.
bool paid(const EntryDialog& e) {
    return isComplete(e.fieldText(kPaid));
}

// The base as a whole amount, the figure the retention is taken from.
bool baseIsZero(const EntryDialog& e) {
    return vb::Val(vb::Format(e.trimmed(kRetentionBase), QStringLiteral("############"))) == 0;
}

// The rate in force on the agreement day (the period's last day until one is
// typed whole); nullopt when the catalogue has none for that day.
std::optional<double> rateOf(const EntryDialog& e) {
    const QString agreed = e.fieldText(kAgreed);
    const QString day = isComplete(agreed) && isRealDate(agreed) ? dateKey(agreed) : QString();
    return retentionRateOn(e.services().db, e.services().periodo, day);
}

// A row opened in Modify keeps its stored base text and retention until the
// user changes the base or the agreement day: a row opened and saved
// unchanged is written back as it was stored.
const QString kStoredBase = QStringLiteral("storedBase");
const QString kStoredRetention = QStringLiteral("storedRetention");

bool keepsStoredRetention(const EntryDialog& e) {
    return e.openingState().contains(kStoredRetention);
}

// A retention to take again needs a rate in force; a stored one kept does not.
bool noRateInForce(const EntryDialog& e) {
    return !keepsStoredRetention(e) && !rateOf(e);
}

void forgetStoredFigures(EntryDialog& e) {
    e.openingState().remove(kStoredBase);
    e.openingState().remove(kStoredRetention);
}

// The retention of the row on screen: the stored one while it is kept, else
// the base's at the rate in force; nullopt without a base or a rate.
std::optional<double> retentionShown(const EntryDialog& e) {
    if (keepsStoredRetention(e)) {
        return vb::Val(e.openingState().value(kStoredRetention).toString());
    }
    const QString base = e.trimmed(kRetentionBase);
    const std::optional<double> rate = rateOf(e);
    if (base.isEmpty() || !rate) {
        return std::nullopt;
    }
    return retentionOf(base, *rate);
}

// The retention follows the base and the agreement day; it is never typed.
// Without a rate in force it shows nothing: the save then says why.
void showRetention(EntryDialog& e) {
    const std::optional<double> retention = retentionShown(e);
    e.setFieldText(kRetention, retention ? vb::Format(*retention, QStringLiteral("###,###,##0.00"))
                                         : QString());
}

// The user's change of the base or the agreement day takes the retention
// again; showing a stored row or reformatting the base is no such change.
void retentionFollows(EntryDialog& e) {
    if (!e.filling()) {
        forgetStoredFigures(e);
    }
    showRetention(e);
}

std::vector<EntryCheck> retentionChecks() {
    const auto paidAnd = [](bool (*rule)(const EntryDialog&)) {
        return [rule](const EntryDialog& e) { return paid(e) && rule(e); };
    };
    std::vector<EntryCheck> checks = identityChecks(retentionIdentity());
    const std::vector<EntryCheck> dividend{
        {[](const EntryDialog& e) { return !isComplete(e.fieldText(kAgreed)); },
         QStringLiteral("Ingrese correctamente la fecha de Acuerdo."), kAgreed},
        {[](const EntryDialog& e) {
             const QString agreed = e.fieldText(kAgreed);
             return !isRealDate(agreed) || !withinDateRange(e, agreed);
         },
         kAgreedInvalid, kAgreed},
        {agreedAfterThePeriod, kAgreedYear, kAgreed},
        {[](const EntryDialog& e) { return e.trimmed(kRetentionBase).isEmpty(); },
         QStringLiteral("Debe ingresar la Base Imponible."), kRetentionBase},
        {baseIsZero, QStringLiteral("La Base Imponible debe ser mayor a 0."), kRetentionBase},
        {paidAnd([](const EntryDialog& e) {
             const QString day = e.fieldText(kPaid);
             return !isRealDate(day) || !withinDateRange(e, day);
         }),
         kPaidInvalid, kPaid},
        {paidAnd(paidOutsideItsYears), kPaidYear, kPaid},
        {paidAnd(
             [](const EntryDialog& e) { return dateKey(e.fieldText(kPaid)) > kLastPaymentKey; }),
         QStringLiteral("La fecha de Pago no puede ser mayor a 17/04/2007."), kPaid},
        {paidAnd([](const EntryDialog& e) {
             return dateKey(e.fieldText(kAgreed)) > dateKey(e.fieldText(kPaid));
         }),
         QStringLiteral("La Fecha de acuerdo no puede ser mayor a la fecha de pago."), QString()},
        // Last: once all that was typed is right, a day without a rate in force.
        {noRateInForce,
         QStringLiteral("No existe tasa de retención vigente para la fecha de Acuerdo."), kAgreed},
    };
    checks.insert(checks.end(), dividend.begin(), dividend.end());
    return checks;
}

// A date typed whole is told at once when it is no date or lies outside its
// years; the focus goes back to it (not while a stored row is being shown).
void retentionWatchDate(EntryDialog& e, const QString& field, const QString& invalid,
                        bool (*outsideItsYears)(const EntryDialog&), const QString& yearMessage) {
    e.controls().setHandler(field, ControlEvent::Change,
                            [&e, field, invalid, outsideItsYears, yearMessage] {
                                if (field == kAgreed) {
                                    retentionFollows(e);
                                }
                                const QString typed = e.fieldText(field);
                                if (!isComplete(typed)) {
                                    e.markChanged();
                                    return;
                                }
                                const QString message = !isRealDate(typed)   ? invalid
                                                        : outsideItsYears(e) ? yearMessage
                                                                             : QString();
                                if (message.isEmpty()) {
                                    e.markChanged();
                                    return;
                                }
                                e.services().messages.critical(message, e.caption());
                                if (!e.filling()) {
                                    e.controls().requestFocus(field);
                                }
                            });
}

void retentionInstallHandlers(EntryDialog& e) {
    e.controls().setHandler(kRetentionBase, ControlEvent::Change, [&e] { retentionFollows(e); });
    retentionWatchDate(e, kAgreed, kAgreedInvalid, agreedAfterThePeriod, kAgreedYear);
    retentionWatchDate(e, kPaid, kPaidInvalid, paidOutsideItsYears, kPaidYear);
}

void grey(ControlRegistry& controls, const QString& field) {
    Box& box = controls.field(field);
    box.enabled = false;
    box.color = BoxColor::Grey;
}

// The lists and the type's reaction, before a row is loaded. The list is the
// same at the start and after each saved row.
void retentionPrepare(EntryDialog& e) {
    DocumentTypeField types(retentionIdentity().document, e);
    types.fill();
    types.install([&e] {
        const QString code = documentTypeCode(e.combo(identity::kDocumentType).text());
        if (!code.isEmpty()) {
            retentionIdentity().nameBlock(e).applyType(code);
        }
    });
    retentionIdentity().nameBlock(e).install();
    retentionIdentity().nameBlock(e).choose(NameKind::PersonNames);
    grey(e.controls(), identity::kDocumentTypeName);
    grey(e.controls(), kRetention);
}

// The base as it is written: the stored text while kept, else the typed
// base with two decimals.
QString storedBase(const EntryDialog& e) {
    if (e.openingState().contains(kStoredBase)) {
        return e.openingState().value(kStoredBase).toString();
    }
    return vb::Format(e.trimmed(kRetentionBase), kRetentionStoredAmount);
}

// The same beneficiary, agreement day and base entered again.
NewRowCheck sameRetention() {
    return {[](const EntryDialog& e) {
                return e.rows().exists(
                    {{QStringLiteral("tipo_doc"),
                      static_cast<int>(vb::Val(retentionIdentity().typeCode(e)))},
                     {QStringLiteral("nro_doc"), e.fieldText(identity::kDocumentNumber)},
                     {QStringLiteral("fec_dist_div"), dateValue(e.fieldText(kAgreed))},
                     {QStringLiteral("mto_imp_base"), storedBase(e)}});
            },
            QStringLiteral("La retención ya existe")};
}

EntryDecl declareRetentionEntry() {
    EntryDecl d;
    d.dialog = QStringLiteral("frmRetDistribucionUtil");
    d.protocol = dispatchedProtocol(d.dialog);
    d.caption = [](const EntryDialog&) {
        return QStringLiteral("Detalle de Retención 4.1% - Distribución de Utilidades");
    };
    d.helpContext = 1054;
    FieldDecl base{kRetentionBase, QStringLiteral("Base Imponible :"),
                   FieldKind::AmountWithDecimals, 15, Changes::OnKey};
    base.editPicture = QStringLiteral("############0.00");
    base.focusPicture = kRetentionShownAmount;
    base = stored(base, QStringLiteral("mto_imp_base"));
    base.column.read = storedBase;
    base.column.show = [](EntryDialog& e, const QString& text) {
        e.setFieldText(kRetentionBase, text);
        e.openingState().insert(kStoredBase, text);
    };
    // A stored row shows and keeps its stored retention until its base or
    // agreement day is changed; then the retention is taken again at the rate
    // in force (the checks have refused a save without one).
    FieldDecl retention = stored(
        {kRetention, QStringLiteral("Retención :"), FieldKind::FreeText, 18, Changes::Never, false},
        QStringLiteral("mto_retenc"));
    retention.column.read = [](const EntryDialog& e) {
        if (keepsStoredRetention(e)) {
            return e.openingState().value(kStoredRetention).toString();
        }
        return retentionText(e.trimmed(kRetentionBase), rateOf(e).value());
    };
    retention.column.show = [](EntryDialog& e, const QString& text) {
        if (!vb::Trim(text).isEmpty()) {
            e.openingState().insert(kStoredRetention, text);
        }
        showRetention(e);
    };
    // The day of payment is kept only once paid.
    FieldDecl paidOn = stored({kPaid, QStringLiteral("Fecha de Pago de la Utilidad Distribuida :"),
                               FieldKind::Date, 10, Changes::OnChange, false},
                              QStringLiteral("fec_pago"), Written::Date);
    paidOn.column.read = [](const EntryDialog& e) {
        return paid(e) ? e.fieldText(kPaid) : emptyText(FieldKind::Date);
    };
    // The number as typed.
    d.fields = {
        identityTypeKey({identity::kDocumentType, QStringLiteral("Codigo :"), FieldKind::Combo, 0,
                         Changes::OnSelect, false},
                        retentionIdentity()),
        {identity::kDocumentTypeName, QStringLiteral("Descripción :"), FieldKind::FreeText, 60,
         Changes::Never, false},
        keyed({identity::kDocumentNumber, QStringLiteral("Número de Documento :"),
               FieldKind::DocumentNumber, 8},
              QStringLiteral("nro_doc"), Written::AsTyped, QStringLiteral("sNumDoc")),
        identityNames({identity::kBusinessName, QStringLiteral("Razón Social :"), FieldKind::Name,
                       40, Changes::OnChange},
                      retentionIdentity()),
        {identity::kPaternalSurname, QStringLiteral("Apellido Paterno :"), FieldKind::Name, 20,
         Changes::OnChange},
        {identity::kMaternalSurname, QStringLiteral("Apellido Materno :"), FieldKind::Name, 20,
         Changes::OnChange},
        {identity::kGivenNames, QStringLiteral("Nombres :"), FieldKind::Name, 20,
         Changes::OnChange},
        stored({kAgreed, QStringLiteral("Fecha de Acuerdo :"), FieldKind::Date, 10,
                Changes::OnChange, false},
               QStringLiteral("fec_dist_div"), Written::Date),
        base,
        retention,
        paidOn,
    };
    // The groups under their captions: the document, the name, the dividend.
    d.moreControls = identityGroupControls();
    d.moreControls.push_back(groupCaption(kDividendGroup, QStringLiteral("Dividendo")));
    d.rowOrder = identityGroupRows() +
                 QStringList{kDividendGroup, kAgreed, kRetentionBase, kRetention, kPaid};
    d.mode.loadMember = QStringLiteral("sNumDoc");

    d.table = QStringLiteral("TMPFQZNREDUIT");
    // Each new row takes the next number of the return.
    d.moreKeyColumns = {numberedColumn(kRetentionCorrelative, kDistribution)};
    d.firstFocus = identity::kDocumentType;

    d.checks = retentionChecks();
    d.newRowChecks = {sameRetention()};
    d.fillLists = retentionPrepare;
    d.moreHandlers = retentionInstallHandlers;
    d.clearMore = [](EntryDialog& e) {
        retentionIdentity().nameBlock(e).choose(NameKind::PersonNames);
    };
    // The opener reads the number the new row was given.
    d.afterSave = [](EntryDialog& e) {
        if (e.isNew()) {
            e.setMember(kDistribution,
                        QString::number(e.rows().nextCorrelative(kRetentionCorrelative) - 1));
        }
    };
    return d;
}

} // namespace

const EntryDecl& retentionEntry() {
    static const EntryDecl decl = declareRetentionEntry();
    return decl;
}

} // namespace kvr::details
