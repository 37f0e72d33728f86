#include "detail_list.h"
#include "document_type_field.h"
#include "entry_dialogs.h"
#include "identity_controls.h"
#include "list_fillers.h"
#include "param_combos.h"
#include "return_list_entries.h"
#include "row_limit.h"
#include "row_mapping.h"
#include "utilitarios.h"
#include "vb_number.h"
#include "vb_text.h"

// The principal partners of the return, one working row of TMPFMBWSOCIOS
// each. The kind of partner (PARAM 841) shapes the form: a domiciled legal
// person has a RUC, a legal person abroad no document type and a country, a
// natural person abroad a country, and the consolidated row of the remaining
// partners fills its identity and both dates itself. A birth date is asked
// for a DNI only. A partner is identified by document type and number
// (type 0 for none), whatever its kind; at most 100 partners are entered.
namespace kvr::details {

namespace {

const QString kPartnerType = QStringLiteral("cboTipoSocio240");
const QString kDocType = QStringLiteral("CmbTipDoc245");
const QString kPartnerName = QStringLiteral("TxtAccion_10");
const QString kBirth = QStringLiteral("MaskEdBox1");
const QString kPartnerCountry = QStringLiteral("cboPais260");
const QString kPartnerPercentage = QStringLiteral("TxtValor_265");
const QString kPartnerDate = QStringLiteral("MaskEdBox2");

// Partner kinds that shape the form ("01", a domiciled natural person, does not).
const QString kLegalDomiciled = QStringLiteral("02");
const QString kNaturalAbroad = QStringLiteral("03");
const QString kLegalAbroad = QStringLiteral("04");
const QString kConsolidated = QStringLiteral("05");

const QString kDni = QStringLiteral("01");
const QString kPartnerRuc = QStringLiteral("06");
const QString kConsolidatedType = QStringLiteral("99");
const QString kPartnerConsolidatedNumber = QStringLiteral("000000000000");
const QString kPartnerConsolidatedName = QStringLiteral("CONSOLIDADO OTROS SOCIOS");

const QString kNoDateKey = QStringLiteral("________");
const QString kEarliestDateKey = QStringLiteral("18500101");
const QString kBeforeBirth = QStringLiteral(
    "La Fecha en que se constituye como socio, asociado, participacionista u otro no puede ser "
    "menor que la fecha de nacimiento.");
const QString kAbove100 = QStringLiteral("El Porcentaje no puede ser mayor a 100%.");

ParamComboDecl partnerTypes() {
    ParamComboDecl d;
    d.combo = kPartnerType;
    d.numero = QStringLiteral("841");
    d.length = 35;
    return d;
}

ParamComboDecl countries() {
    return countryList(kPartnerCountry, ParamLayout::DescriptionFirst, 45, true);
}

const DocumentTypeDecl& partnerDocumentDecl() {
    static const DocumentTypeDecl decl = [] {
        DocumentTypeDecl d;
        d.combo = kDocType;
        d.number = identity::kDocumentNumber;
        d.position = kContextPartner;
        d.blankFirst = true;
        d.description = identity::kDocumentTypeName;
        return d;
    }();
    return decl;
}

QString partnerType(const EntryDialog& e) {
    return paramItemCode(ParamLayout::DescriptionFirst, e.combo(kPartnerType).text());
}

QString partnerDocumentCode(const EntryDialog& e) {
    return documentTypeCode(e.combo(kDocType).text());
}

QString partnerCountryCode(const EntryDialog& e) {
    return paramItemCode(ParamLayout::DescriptionFirst, e.combo(kPartnerCountry).text());
}

// The stored document type: the code's number, 0 for none (the blank item).
int documentTypeNumber(const EntryDialog& e) {
    return static_cast<int>(vb::Val(partnerDocumentCode(e)));
}

bool emptyDate(const EntryDialog& e, const QString& field) {
    return e.fieldText(field) == emptyText(FieldKind::Date);
}

// Opens a field for typing (enabled, white) or closes it (disabled, grey).
void setOpen(EntryDialog& e, const QString& field, bool open) {
    Box& box = e.controls().field(field);
    box.enabled = open;
    box.color = open ? BoxColor::White : BoxColor::Grey;
}

void closeWith(EntryDialog& e, const QString& field, const QString& text) {
    e.setFieldText(field, text);
    setOpen(e, field, false);
}

QDate partnerToday(const EntryDialog& e) {
    return e.services().clock ? e.services().clock->now().date() : QDate::currentDate();
}

// A date typed whole, not before 1850, not after today, with a real month.
bool plausibleDate(const EntryDialog& e, const QString& text) {
    if (text.contains(u'_')) {
        return false;
    }
    const QString key = dateKey(text);
    const double month = vb::Val(text.mid(3, 2));
    return vb::Val(key) > 0 && key >= kEarliestDateKey &&
           key <= partnerToday(e).toString(QStringLiteral("yyyyMMdd")) && month >= 1 && month <= 12;
}

bool validDate(const EntryDialog& e, const QString& field) {
    const QString text = e.fieldText(field);
    return plausibleDate(e, text) && isRealDate(text);
}

bool insidePeriod(const EntryDialog& e, const QString& field) {
    return e.services().util.ValidaFecha(e.fieldText(field), QStringLiteral("01/01/1900"),
                                         QStringLiteral("31/12/") + e.services().periodo);
}

bool partnerBeforeBirth(const EntryDialog& e) {
    const QString birth = dateKey(e.fieldText(kBirth));
    return birth != kNoDateKey && dateKey(e.fieldText(kPartnerDate)) < birth;
}

// --- What choosing a partner kind or a document type shapes ----------------------------------

void emptyCountries(EntryDialog& e) {
    ComboState& list = e.controls().combo(kPartnerCountry);
    list.clear();
    list.enabled = false;
}

void offerCountries(EntryDialog& e) {
    e.controls().combo(kPartnerCountry).enabled = true;
    ParamCombo(countries(), e).fill();
}

// A document type chosen (after the field itself has set the number's length,
// emptied it and shown the type's name). A cleared list shapes nothing more.
void documentTypeChosen(EntryDialog& e) {
    ComboState& types = e.controls().combo(kDocType);
    Box& number = e.controls().field(identity::kDocumentNumber);
    if (types.listIndex() < 0) {
        number.enabled = false;
        return;
    }
    number.enabled = true;
    const QString partner = partnerType(e);
    // The domiciled legal person keeps its RUC (the list locked) and the
    // legal person abroad its blank type (the list locked and disabled).
    types.locked = partner == kLegalDomiciled || partner == kLegalAbroad;
    types.enabled = partner != kLegalAbroad;
    const QString code = partnerDocumentCode(e);
    if (code == kDni) {
        setOpen(e, kBirth, true);
    } else if (code == kConsolidatedType) {
        closeWith(e, identity::kDocumentNumber, kPartnerConsolidatedNumber);
        closeWith(e, kPartnerName, kPartnerConsolidatedName);
        e.markChanged();
        return;
    } else {
        closeWith(e, kBirth, emptyText(FieldKind::Date));
    }
    e.markChanged();
}

// A partner kind chosen: the identity and both dates open empty, then the
// kind decides the document type, the country and the consolidated row.
void partnerTypeChosen(EntryDialog& e) {
    if (e.combo(kPartnerType).listIndex() < 0) {
        return;
    }
    for (const QString& field : {identity::kDocumentNumber, kPartnerName}) {
        setOpen(e, field, true);
        e.setFieldText(field, QString());
    }
    for (const QString& field : {kBirth, kPartnerDate}) {
        setOpen(e, field, true);
        e.setFieldText(field, emptyText(FieldKind::Date));
    }
    DocumentTypeField documents(partnerDocumentDecl(), e);
    const QString partner = partnerType(e);
    // The type each kind takes is chosen for it and locked: the list keeps
    // the focus but not a choice of the user's (disabled too for the legal
    // person abroad, which has none).
    const auto lockTypes = [&e](bool enabled) {
        ComboState& types = e.controls().combo(kDocType);
        types.locked = true;
        types.enabled = enabled;
    };
    if (partner == kLegalDomiciled) {
        documents.selectCode(kPartnerRuc);
        lockTypes(true);
        emptyCountries(e);
    } else if (partner == kLegalAbroad) {
        documents.selectCode(QString());
        lockTypes(false);
        offerCountries(e);
    } else if (partner == kConsolidated) {
        documents.selectCode(kConsolidatedType);
        lockTypes(true);
        const QString firstDay = QStringLiteral("01/01/") + e.services().periodo;
        closeWith(e, kBirth, firstDay);
        closeWith(e, kPartnerDate, firstDay);
        emptyCountries(e);
    } else {
        ComboState& types = e.controls().combo(kDocType);
        types.locked = false;
        types.enabled = true;
        if (partner == kNaturalAbroad) {
            offerCountries(e);
        } else {
            emptyCountries(e);
        }
    }
    e.markChanged();
}

// --- Typing ------------------------------------------------------------------------------------

bool plainCharacter(int key) {
    return key == kKeyBackspace || key == ' ' || (key >= '0' && key <= '9') ||
           (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

// A date typed whole is told at once when it is no date, or when the partner
// date falls before the birth date.
void partnerWatchDate(EntryDialog& e, const QString& field, const QString& other) {
    e.controls().setHandler(field, ControlEvent::Change, [&e, field, other] {
        if (e.filling()) {
            return;
        }
        if (e.fieldText(field).contains(u'_')) {
            e.markChanged();
            return;
        }
        QString message;
        if (!validDate(e, field)) {
            message = QStringLiteral("La Fecha no es Válida.");
        } else if (dateKey(e.fieldText(other)) != kNoDateKey && partnerBeforeBirth(e)) {
            message = kBeforeBirth;
        }
        if (message.isEmpty()) {
            e.markChanged();
            return;
        }
        e.services().messages.critical(message, e.caption());
        e.controls().requestFocus(field);
    });
}

void installTyping(EntryDialog& e) {
    ControlRegistry& controls = e.controls();
    // The name: letters, digits and blanks only, as typed; every key counts as a change.
    controls.setKeyFilter(kPartnerName, [&e](int key) {
        e.markChanged();
        if (key == kKeyEnter) {
            return key;
        }
        const int kept = e.services().util.FiltraTeclaTexto(key);
        return plainCharacter(kept) ? kept : 0;
    });
    // The percentage: digits and one decimal point, six characters.
    controls.field(kPartnerPercentage).maxLength = 6;
    controls.setKeyFilter(kPartnerPercentage, [&e](int key) {
        if (key == kKeyPoint && e.fieldText(kPartnerPercentage).contains(u'.')) {
            return 0;
        }
        if (e.services().util.FiltraTeclaNumerica(key, -1, 0, 0) == 0) {
            return key == kKeyEnter ? key : 0;
        }
        return key;
    });
    controls.setHandler(kPartnerPercentage, ControlEvent::Change, [&e] {
        if (!e.filling() && vb::Val(e.fieldText(kPartnerPercentage)) > 100) {
            e.services().messages.critical(kAbove100, e.caption());
        }
    });
    partnerWatchDate(e, kBirth, kPartnerDate);
    partnerWatchDate(e, kPartnerDate, kBirth);
}

// The lists and the dialog's own reactions, before a row is loaded.
void partnerPrepare(EntryDialog& e) {
    ParamCombo(partnerTypes(), e).fill();
    DocumentTypeField documents(partnerDocumentDecl(), e);
    documents.fill();
    documents.install([&e] { documentTypeChosen(e); });
    e.controls().combo(kPartnerType).onClick = [&e] { partnerTypeChosen(e); };
    Box& description = e.controls().field(identity::kDocumentTypeName);
    description.enabled = false;
    description.color = BoxColor::Grey;
    installTyping(e);
}

// --- Checks --------------------------------------------------------------------------------------

// Something of a partner is entered, and something it needs is missing: the
// kind, name, percentage and partner date always, the document type, number,
// country and birth date while they are open.
bool incomplete(const EntryDialog& e) {
    const bool entered =
        !partnerType(e).isEmpty() || !e.trimmed(kPartnerName).isEmpty() ||
        !partnerDocumentCode(e).isEmpty() || !e.trimmed(identity::kDocumentNumber).isEmpty() ||
        !partnerCountryCode(e).isEmpty() || !e.trimmed(kPartnerPercentage).isEmpty() ||
        !emptyDate(e, kBirth) || !emptyDate(e, kPartnerDate);
    if (!entered) {
        return false;
    }
    const auto open = [&e](const QString& name) {
        return e.controls().definition(name)->kind == ControlKind::ComboBox
                   ? e.combo(name).enabled
                   : e.controls().field(name).enabled;
    };
    return partnerType(e).isEmpty() || e.trimmed(kPartnerName).isEmpty() ||
           e.trimmed(kPartnerPercentage).isEmpty() || emptyDate(e, kPartnerDate) ||
           (open(kDocType) && partnerDocumentCode(e).isEmpty()) ||
           (open(identity::kDocumentNumber) && e.trimmed(identity::kDocumentNumber).isEmpty()) ||
           (open(kPartnerCountry) && partnerCountryCode(e).isEmpty()) ||
           (open(kBirth) && emptyDate(e, kBirth));
}

bool invalidRuc(const EntryDialog& e) {
    const QString number = e.fieldText(identity::kDocumentNumber);
    if (partnerDocumentCode(e) != kPartnerRuc || vb::Trim(number).isEmpty()) {
        return false;
    }
    const DetailServices& s = e.services();
    return !fValidaNumDoc(s.db, s.util, kPartnerRuc, number) || !s.util.ValidaRuc(vb::Trim(number));
}

std::vector<EntryCheck> partnerChecks() {
    return {
        {[](const EntryDialog& e) {
             return partnerType(e) != kConsolidated && partnerDocumentCode(e) == kConsolidatedType;
         },
         QStringLiteral("El tipo de documento es inválido."),
         {}},
        {invalidRuc, QStringLiteral("El RUC no es Válido."), identity::kDocumentNumber},
        {[](const EntryDialog& e) {
             return partnerDocumentCode(e) == kDni &&
                    e.fieldText(identity::kDocumentNumber).size() != 8;
         },
         QStringLiteral("El DNI debe ser de 8 dígitos."), identity::kDocumentNumber},
        {incomplete,
         QStringLiteral("Debe consignar toda la información del principal socio, asociado, "
                        "participacionista u otros."),
         kPartnerType},
        {[](const EntryDialog& e) { return !emptyDate(e, kBirth) && !validDate(e, kBirth); },
         QStringLiteral("La Fecha de Nacimiento no es Válida."), kBirth},
        {[](const EntryDialog& e) { return !emptyDate(e, kBirth) && !insidePeriod(e, kBirth); },
         QStringLiteral("La fecha de nacimiento registrada no es Válida."), kBirth},
        {[](const EntryDialog& e) {
             return !emptyDate(e, kPartnerDate) && !validDate(e, kPartnerDate);
         },
         QStringLiteral("La Fecha en que se constituye como socio no es Válida."), kPartnerDate},
        {[](const EntryDialog& e) { return !insidePeriod(e, kPartnerDate); },
         QStringLiteral("La fecha en que se constituye como socio no es Válida."), kPartnerDate},
        {partnerBeforeBirth, kBeforeBirth, {}},
        {[](const EntryDialog& e) { return vb::Val(e.fieldText(kPartnerPercentage)) > 100; },
         kAbove100,
         {}},
        {[](const EntryDialog& e) { return vb::Val(e.fieldText(kPartnerPercentage)) == 0; },
         QStringLiteral("El Porcentaje no puede ser 0%."),
         {}},
    };
}

// The kind of partner, kept as its code; the list hands over the kind of the
// row to modify, which shapes the form as the user's choice would.
FieldDecl partnerKindKey(FieldDecl field) {
    field = paramComboKey(std::move(field), partnerTypes(), QStringLiteral("tipo_socio"),
                          QStringLiteral("sTipoSocio"), KeyShown::HandedOver);
    field.column.written = Written::AsTyped;
    return field;
}

// The document type, kept as its number (0 for none, the blank item); the
// type handed over for the row to modify is chosen again, 0 as the blank item.
FieldDecl documentTypeNumberKey(FieldDecl field) {
    field =
        documentTypeKey(std::move(field), partnerDocumentDecl(), QStringLiteral("tipo_doc_socio"),
                        QStringLiteral("sTipoDoc"), KeyShown::HandedOver);
    field.column.read = [](const EntryDialog& e) { return QString::number(documentTypeNumber(e)); };
    field.column.show = [](EntryDialog& e, const QString& type) {
        DocumentTypeField(partnerDocumentDecl(), e)
            .selectCode(vb::Val(type) == 0 ? QString() : type);
    };
    return field;
}

// The country is chosen again only where the partner's kind lists countries.
FieldDecl partnerCountryField(FieldDecl field) {
    field = stored(std::move(field), QStringLiteral("cod_pais"));
    field.column.read = partnerCountryCode;
    field.column.show = [](EntryDialog& e, const QString& country) {
        if (!country.isEmpty() && e.combo(kPartnerCountry).count() > 0) {
            ParamCombo(countries(), e).selectCode(country);
        }
    };
    return field;
}

} // namespace

const EntryDecl& partnerEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmDetalleSocios");
        d.protocol = dispatchedProtocol(d.dialog);
        d.caption = [](const EntryDialog&) {
            return QStringLiteral("Registro de Principales Socios");
        };
        d.helpContext = 1048;
        d.fields = {
            partnerKindKey({kPartnerType, QStringLiteral("Tipo de Socio :"), FieldKind::Combo, 0,
                            Changes::Never}),
            documentTypeNumberKey({kDocType, QStringLiteral("Tipo de Documento :"),
                                   FieldKind::Combo, 0, Changes::Never}),
            {identity::kDocumentTypeName, QString(), FieldKind::FreeText, 25, Changes::Never},
            keyed({identity::kDocumentNumber, QStringLiteral("Número de Documento :"),
                   FieldKind::DocumentNumber, 15, Changes::Never},
                  QStringLiteral("nro_doc_socio"), Written::Trimmed, QStringLiteral("sNumDoc"),
                  KeyShown::HandedOver),
            stored({kPartnerName, QStringLiteral("Nombre o Razón Social :"), FieldKind::FreeText,
                    40, Changes::OnKey},
                   QStringLiteral("des_nom_razon")),
            enterDoesNothing(stored({kBirth, QStringLiteral("Fecha de Nacimiento :"),
                                     FieldKind::Date, 10, Changes::OnChange, false},
                                    QStringLiteral("fec_nac_socio"), Written::Date)),
            partnerCountryField({kPartnerCountry, QStringLiteral("País de Residencia :"),
                                 FieldKind::Combo, 0, Changes::OnSelect}),
            stored({kPartnerPercentage, QStringLiteral("Porcentaje de Participación :"),
                    FieldKind::AmountWithDecimals, 6, Changes::Never},
                   QStringLiteral("porcentaje"), Written::Amount),
            enterDoesNothing(
                stored({kPartnerDate, QStringLiteral("Fecha en que se Constituye como Socio :"),
                        FieldKind::Date, 10, Changes::OnChange, false},
                       QStringLiteral("fec_cosnt_socio"), Written::Date)),
        };
        d.mode.loadMember = QStringLiteral("sTipoSocio");
        d.mode.loadedRowChanges = true;

        d.table = QStringLiteral("TMPFMBWSOCIOS");
        d.firstFocus = kPartnerType;

        d.checks = partnerChecks();
        // The cap holds at every new row; a partner's document is entered once,
        // under whichever kind.
        d.newRowChecks = {
            rowLimitCheck(partnerLimit()),
            {[](const EntryDialog& e) {
                 return e.rows().exists(
                     onlyColumns(screenKeyOf(e), {QStringLiteral("tipo_doc_socio"),
                                                  QStringLiteral("nro_doc_socio")}));
             },
             QStringLiteral("Ya se registró el dato.")},
        };
        d.fillLists = partnerPrepare;
        d.afterSave = [](EntryDialog& e) { refreshReturnList(e, ReturnList::Partners); };
        return d;
    }();
    return decl;
}

} // namespace kvr::details
