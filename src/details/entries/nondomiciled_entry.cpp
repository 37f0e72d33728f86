#include "beneficiary_rows.h"
#include "detail_list.h"
#include "entry_dialogs.h"
#include "expense_figures.h"
#include "form_dispatcher.h"
#include "identity_controls.h"
#include "param_amount_entry.h"
#include "param_combos.h"
#include "row_mapping.h"
#include "uit.h"
#include "utilitarios.h"
#include "vb_format.h"
#include "vb_text.h"

#include <QVariantList>

// One non-domiciled beneficiary of deductible payments of the return: its
// foreign document, name, country and address, the amount not subject to
// retention, and the two totals of its expense detail (the amount subject
// to retention and the amount retained), which the user keeps in the expense
// list opened from the amount subject to retention. Each amount given must
// reach 3 UIT of the period.
//
// The dialog writes the final rows at once: its Accept stores the
// beneficiary's FMBWNODOMIC row and copies its working expense rows into
// FMBWGNDOMRRTA in one transaction, each with its row code, so that a final
// beneficiary never stands without its final detail. One opening handles one
// beneficiary; a saved entry closes the dialog.
namespace kvr::details {

namespace {

const QString kNondomiciledTipoDoc = QStringLiteral("txtTipoDoc");
const QString kBeneficiario = QStringLiteral("TxtBeneficiario");
const QString kNondomiciledCountry = QStringLiteral("cboPais");
const QString kCountryName = QStringLiteral("lblPais");
const QString kDireccion = QStringLiteral("txtDireccion");
const QString kNotSubject = QStringLiteral("txtSinRetencion");
const QString kSubject = QStringLiteral("txtConRetencion");
const QString kRetained = QStringLiteral("txtMontoRetenido");
// The captions of the groups of fields, and the second line of the
// caption over the amounts of the expenses.
const QString kIdentificationGroup = QStringLiteral("fraIdentificacion");
const QString kBeneficiaryGroup = QStringLiteral("fraBeneficiario");
const QString kAddressGroup = QStringLiteral("fraDomicilio");
const QString kExpensesGroup = QStringLiteral("fraGastosNoDomic");
const QString kExpensesHeading = QStringLiteral("lblGastosNoDomic");
const QString kRetainedGroup = QStringLiteral("fraMontoRetenido");

const QString kNondomiciledShownAmount = QStringLiteral("###,###,###,##0");
const QString kNondomiciledStoredAmount = QStringLiteral("###########0");

// What the hooks keep for one opening.
const QString kUit = QStringLiteral("uit");

const ReturnExchange& exchangeOf(const EntryDialog& e) {
    static const ReturnExchange none;
    return e.services().exchange ? *e.services().exchange : none;
}

DeclarationKey declarationOf(const EntryDialog& e) {
    return {e.memberText(QStringLiteral("sRuc")), e.services().periodo, e.services().formulario};
}

// The beneficiary typed on screen, and the one the return form's list chose.
Beneficiary onScreen(const EntryDialog& e) {
    return {declarationOf(e), e.trimmed(kNondomiciledTipoDoc),
            e.fieldText(identity::kDocumentNumber)};
}

Beneficiary chosen(const EntryDialog& e) {
    const ReturnExchange& x = exchangeOf(e);
    return {declarationOf(e), x.gsNoDomTipoDoc, x.gsNoDomNumDoc};
}

// The beneficiary whose rows the dialog writes: in Modify the one chosen
// (its document cannot change).
Beneficiary edited(const EntryDialog& e) {
    return e.isNew() ? onScreen(e) : chosen(e);
}

// The country code: the first four characters of the chosen entry.
QString countryCode(const EntryDialog& e) {
    return vb::Trim(vb::Left(e.combo(kNondomiciledCountry).text(), 4));
}

// An amount is given when its text is neither empty nor "0"; its value is
// taken to the nearest whole number.
bool given(const EntryDialog& e, const QString& field) {
    const QString text = e.trimmed(field);
    return !text.isEmpty() && text != u"0";
}

double wholeValue(const EntryDialog& e, const QString& field) {
    return amountValue(vb::Format(e.trimmed(field), QStringLiteral("#############")));
}

// Only an amount below 3 UIT is refused: 3 UIT itself passes.
bool shortOfThreeUit(const EntryDialog& e, const QString& field) {
    return given(e, field) &&
           belowThreeUit(wholeValue(e, field), e.openingState().value(kUit).toDouble());
}

// An amount as stored: a whole number without separators, "0" for none.
QString storedAmount(const QString& text) {
    return vb::Format(amountValue(text), kNondomiciledStoredAmount);
}

// --- Keys ---------------------------------------------------------------------------------------

// The identification fields take ASCII letters, digits, Backspace and, but
// in the number, the space, of what the helper object's text filter lets
// through. Enter is kept: the window moves the focus on it.
int identificationKey(const EntryDialog& e, int key, bool space) {
    if (key == kKeyEnter) {
        return key;
    }
    const int kept = e.services().util.FiltraTeclaTexto(key);
    const bool letter = (kept >= 'A' && kept <= 'Z') || (kept >= 'a' && kept <= 'z');
    const bool digit = kept >= '0' && kept <= '9';
    return letter || digit || kept == kKeyBackspace || (space && kept == ' ') ? kept : 0;
}

void installIdentificationKeys(EntryDialog& e, const QString& field, bool space, bool marksChange) {
    e.controls().setKeyFilter(field, [&e, space, marksChange](int key) {
        if (marksChange) {
            e.markChanged(); // every key, kept or not
        }
        return identificationKey(e, key, space);
    });
}

// The expense rows are keyed by the document and the country goes to the
// expense entry: once the detail is opened they cannot change.
void lockIdentification(EntryDialog& e) {
    for (const QString& field : {kNondomiciledTipoDoc, identity::kDocumentNumber}) {
        Box& box = e.controls().field(field);
        box.enabled = false;
        box.color = BoxColor::Grey;
    }
    e.controls().combo(kNondomiciledCountry).enabled = false;
}

// Opens the beneficiary's expense list and shows the two totals it hands back.
void openExpenseList(EntryDialog& e) {
    const DetailServices& s = e.services();
    const Beneficiary b = onScreen(e);
    // The list writes the detail at once: it is put back as this opening
    // found it when the entry is left unsaved, New or Modify alike, so "No"
    // always closes with the stored totals and their detail together.
    e.keepUntilSaved(workingExpenses(s.db, b.declaration), documentOf(b));
    const QVariant result = fAbreFormulario(
        e.memberText(QStringLiteral("sRuc")), e.memberInteger(QStringLiteral("iAccion")),
        QStringLiteral("frmAsistGastosSujRet"), QString(), QString(),
        e.memberFlag(QStringLiteral("bHistorico")), e.memberText(QStringLiteral("sCorrel")),
        QVariantList{b.tipoDoc, b.nroDoc, countryCode(e)}, s.util, s.forms);
    const QString totals = dispatchResultText(result);
    const QString subject = vb::Trim(vb::Mid(totals, 1, 30));
    const QString retained = vb::Trim(vb::Mid(totals, 31, 30));
    e.setFieldText(kSubject, subject.isEmpty() ? QStringLiteral("0") : subject);
    e.setFieldText(kRetained, retained.isEmpty() ? QStringLiteral("0") : retained);
    e.controls().requestFocus(kRetained);
}

// A key in the amount subject to retention: with the identification filled
// it is locked, and a digit, Backspace or Enter opens the expense list. The
// key itself never reaches the field.
int subjectKey(EntryDialog& e, int key) {
    if (e.trimmed(kNondomiciledTipoDoc).isEmpty() ||
        e.fieldText(identity::kDocumentNumber).isEmpty() || countryCode(e).isEmpty()) {
        e.services().messages.critical(
            QStringLiteral("Antes de ingresar el detalle debe registrar el Tipo y Número de "
                           "Documento y el país"),
            e.caption());
        return 0;
    }
    lockIdentification(e);
    if ((key >= '0' && key <= '9') || key == kKeyBackspace || key == kKeyEnter) {
        openExpenseList(e);
    }
    return 0;
}

void showCountryName(EntryDialog& e) {
    e.controls().field(kCountryName).text = std::as_const(e.controls()).choiceText(kCountryName);
}

void nondomiciledInstallHandlers(EntryDialog& e) {
    installIdentificationKeys(e, kNondomiciledTipoDoc, true, true);
    installIdentificationKeys(e, identity::kDocumentNumber, false, true);
    installIdentificationKeys(e, kBeneficiario, true, false);
    installIdentificationKeys(e, kDireccion, true, true);
    e.controls().setHandler(kNondomiciledTipoDoc, ControlEvent::LostFocus, [&e] {
        e.setFieldText(kNondomiciledTipoDoc, e.trimmed(kNondomiciledTipoDoc));
    });
    e.controls().setKeyFilter(kSubject, [&e](int key) { return subjectKey(e, key); });
    // The country's name, from the fifth character of its entry on.
    e.controls().describeChoice(kCountryName, kNondomiciledCountry,
                                [](const QString& item) { return vb::Trim(vb::Mid(item, 5)); });
    e.controls().combo(kNondomiciledCountry).onClick = [&e] { showCountryName(e); };
    // Enter moves on from the country list as from a field; every other key
    // is the list's own.
    e.controls().setKeyFilter(kNondomiciledCountry, [](int key) { return key; });

    Box& subject = e.controls().field(kSubject);
    subject.locked = true;
    subject.color = BoxColor::Cyan;
    Box& retained = e.controls().field(kRetained);
    retained.locked = true;
    retained.color = BoxColor::Grey;
}

// --- Opening ------------------------------------------------------------------------------------

// Modify shows the row the return form's list chose, once per opening; the
// document stays as stored. Filling the two totals counts as a change of
// them, so leaving a Modify opening always asks.
void fillChosen(EntryDialog& e) {
    const ReturnExchange& x = exchangeOf(e);
    for (const QString& field : {kNondomiciledTipoDoc, identity::kDocumentNumber}) {
        e.controls().field(field).enabled = false;
    }
    e.setFieldText(kNondomiciledTipoDoc, x.gsNoDomTipoDoc);
    e.setFieldText(identity::kDocumentNumber, x.gsNoDomNumDoc);
    e.setFieldText(kBeneficiario, x.gsNoDomBeneficiario);
    ParamCombo(countryList(kNondomiciledCountry, ParamLayout::CodeFirst, 40), e)
        .selectCode(x.gsNoDomPais);
    e.setFieldText(kDireccion, x.gsNoDomDireccion);
    e.setFieldText(kNotSubject, x.gsNoDomSinRetencion);
    e.setFieldText(kSubject, x.gsNoDomRetencion);
    e.setFieldText(kRetained, x.gsNoDomMontoRetenido);
    for (const QString& field : {kNotSubject, kSubject, kRetained}) {
        if (e.fieldText(field).isEmpty()) {
            e.setFieldText(field, QStringLiteral("0"));
        }
    }
}

void afterStart(EntryDialog& e) {
    e.openingState().insert(kUit, uitOfPeriod(e.services().db, e.services().periodo));
    if (e.isNew()) {
        e.controls().requestFocus(kNondomiciledTipoDoc);
        return;
    }
    fillChosen(e);
    e.controls().requestFocus(kBeneficiario);
}

// --- Writing and leaving ------------------------------------------------------------------------

// The beneficiary's row and its expense detail, final together.
bool writeFinalRows(EntryDialog& e) {
    db::Database& db = e.services().db;
    const Beneficiary b = edited(e);
    if (e.isNew()) {
        insertBeneficiary(db, b, valuesOf(e));
    } else if (!updateBeneficiary(db, b, valuesOf(e))) {
        return false;
    }
    copyExpensesToFinal(db, b);
    return true;
}

std::vector<EntryCheck> beneficiaryChecks() {
    const auto empty = [](const QString& field) {
        return [field](const EntryDialog& e) { return e.trimmed(field).isEmpty(); };
    };
    return {
        {empty(kNondomiciledTipoDoc), QStringLiteral("Ingrese el tipo de documento."),
         kNondomiciledTipoDoc},
        {empty(identity::kDocumentNumber), QStringLiteral("Ingrese el número de documento."),
         identity::kDocumentNumber},
        {empty(kBeneficiario), QStringLiteral("Ingrese el beneficiario."), kBeneficiario},
        {[](const EntryDialog& e) { return countryCode(e).isEmpty(); },
         QStringLiteral("Ingrese el País."), kNondomiciledCountry},
        {empty(kDireccion), QStringLiteral("Ingrese la dirección."), kDireccion},
        {[](const EntryDialog& e) { return !given(e, kNotSubject) && !given(e, kSubject); },
         QStringLiteral("Debe ingresar por lo menos una de las dos cantidades, No sujeto a "
                        "retención o Sujeto a retención."),
         kNotSubject},
        {[](const EntryDialog& e) { return shortOfThreeUit(e, kNotSubject); },
         QStringLiteral("El monto No sujeto a retención debe ser mayor o igual a 3 UIT."),
         kNotSubject},
        {[](const EntryDialog& e) { return shortOfThreeUit(e, kSubject); },
         QStringLiteral("El monto Sujeto a retención debe ser mayor o igual a 3 UIT."), kSubject},
    };
}

FieldDecl textField(const QString& name, const QString& caption, int length, Changes changes) {
    return {name, caption, FieldKind::FreeText, length, changes, true};
}

// An amount kept in its column as stored (see storedAmount).
FieldDecl amountField(const QString& name, const QString& caption, int length, Changes changes,
                      const char* column, QString editPicture = QString()) {
    FieldDecl field{name,    caption, FieldKind::Amount,       length,
                    changes, true,    kNondomiciledShownAmount};
    field.editPicture = std::move(editPicture);
    field = stored(std::move(field), QLatin1String(column));
    field.column.value = [name](const EntryDialog& e) {
        return QVariant(storedAmount(e.fieldText(name)));
    };
    return field;
}

// The country kept as the code of the chosen entry.
FieldDecl nondomiciledCountryField(FieldDecl field) {
    field = stored(std::move(field), QStringLiteral("cod_pais"));
    field.column.read = countryCode;
    return field;
}

} // namespace

const EntryDecl& nonDomiciledEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmNoDomic");
        d.protocol = dispatchedProtocol(d.dialog);
        d.caption = [](const EntryDialog&) {
            return QStringLiteral(
                "Gastos realizados con no domiciliados deducibles de 3era Categoría");
        };
        d.helpContext = 1042;
        d.frameCaption = QStringLiteral("Datos del no domiciliado");
        // The document keys the beneficiary's rows; the opener's list hands
        // over the beneficiary to modify whole (see fillChosen), so no row is
        // found by a member.
        d.fields = {
            keyed(textField(kNondomiciledTipoDoc, QStringLiteral("Tipo de Documento  :"), 15,
                            Changes::OnKey),
                  QStringLiteral("tipo_doc"), Written::Trimmed, QString()),
            keyed(textField(identity::kDocumentNumber, QStringLiteral("Número de Documento :"), 15,
                            Changes::OnKey),
                  QStringLiteral("nro_doc"), Written::AsTyped, QString()),
            stored(textField(kBeneficiario, QString(), 25, Changes::Never),
                   QStringLiteral("Beneficiario")),
            nondomiciledCountryField(
                paramComboField(kNondomiciledCountry, QStringLiteral("País :"))),
            stored(textField(kDireccion, QStringLiteral("Dirección :"), 30, Changes::OnKey),
                   QStringLiteral("direccion")),
            amountField(kNotSubject, QStringLiteral("No Sujeto a Retención :"), 12, Changes::OnKey,
                        "No_retencion"),
            amountField(kSubject, QStringLiteral("Sujeto a Retención :"), 0, Changes::OnChange,
                        "retencion"),
            amountField(kRetained, QString(), 0, Changes::OnChange, "mto_retenido",
                        QStringLiteral("##########0")),
        };
        d.moreControls = {
            labelControl(kCountryName),
            groupCaption(kIdentificationGroup, QStringLiteral("Identificación")),
            groupCaption(kBeneficiaryGroup, QStringLiteral("Beneficiario")),
            groupCaption(kAddressGroup, QStringLiteral("Domicilio")),
            groupCaption(kExpensesGroup,
                         QStringLiteral("Gastos realizados con no domiciliados (sólo mayores ")),
            labelControl(kExpensesHeading,
                         QStringLiteral("a 3 UIT) tanto para los casos no sujetos como sujetos "
                                        "de retención")),
            groupCaption(kRetainedGroup, QStringLiteral("Monto Retenido"))};
        // Each group under its caption: the document, the beneficiary, the
        // address (the country's name beside its list), the two amounts of
        // the expenses (their caption takes two lines) and the amount
        // retained.
        d.rowOrder = {kIdentificationGroup,
                      kNondomiciledTipoDoc,
                      identity::kDocumentNumber,
                      kBeneficiaryGroup,
                      kBeneficiario,
                      kAddressGroup,
                      kNondomiciledCountry,
                      kCountryName,
                      kDireccion,
                      kExpensesGroup,
                      kExpensesHeading,
                      kNotSubject,
                      kSubject,
                      kRetainedGroup,
                      kRetained};
        d.buttons = acceptButtons();
        d.mode.newCode = 0;
        d.mode.closeAfterNew = true;
        d.leaveQuestion =
            QStringLiteral("¿Los datos han sido modificados, desea guardar los cambios?");

        d.table = QString::fromLatin1(kBeneficiaryTable);
        d.firstFocus = kNondomiciledTipoDoc;

        d.checks = beneficiaryChecks();
        // The document of a beneficiary of the return, whatever its Semana.
        d.newRowChecks = {
            {[](const EntryDialog& e) { return beneficiaryStored(e.services().db, onScreen(e)); },
             QStringLiteral("Ya se registró el gasto."), kBeneficiario}};
        d.moreHandlers = nondomiciledInstallHandlers;
        d.fillLists = [](EntryDialog& e) {
            ParamComboDecl countries =
                countryList(kNondomiciledCountry, ParamLayout::CodeFirst, 40);
            countries.dropWidth = 40;
            ParamCombo(countries, e).fill();
        };
        d.afterStart = afterStart;
        d.writeRow = writeFinalRows;
        return d;
    }();
    return decl;
}

} // namespace kvr::details
