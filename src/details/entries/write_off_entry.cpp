#include "entry_dialogs.h"
#include "identity_controls.h"
#include "param_combos.h"
#include "record_editors.h"
#include "row_mapping.h"
#include "vb_number.h"
#include "vb_text.h"

// The stock write-offs of the return, one working row of TMPFMBWDESMEDROS
// each: goods destroyed before a notary or a justice of the peace after a
// prior communication to VELKA. A notary is named by RUC and name, a justice
// of the peace by the court's identification. Each new row takes the next
// number of the return (the highest plus 1), so several write-offs may name
// the same notary or court.
namespace kvr::details {

namespace {

const QString kDestruction = QStringLiteral("cboDestruccionEfectuada");
const QString kWriteOffType = QStringLiteral("cboTipoDocumento");
const QString kNames = QStringLiteral("txtNombres");
const QString kWriteOffCourt = QStringLiteral("txtJuzgado");
const QString kNotice = QStringLiteral("mkeFecComVelka");
const QString kDestroyed = QStringLiteral("mkeFecDestrucc");
const QString kWriteOffAmount = QStringLiteral("txtImporteDesmedro");

const QString kWriteOffCorrelative = QStringLiteral("num_corr_desm");

// The destruction choices: before a notary, before a justice of the peace.
const QString kNotary = QStringLiteral("1");
const QString kJusticeOfThePeace = QStringLiteral("2");
const QString kWriteOffRucCode = QStringLiteral("06");
// The document of a row certified by a court: none.
const QString kNoDocument = QStringLiteral("000000000000000");

ParamComboDecl destructions() {
    return codeChoice(kDestruction, QStringLiteral("839"), 20);
}

const DocumentTypeDecl& writeOffDocumentType() {
    static const DocumentTypeDecl decl =
        recordDocumentType(kWriteOffType, identity::kDocumentNumber, identity::kDocumentTypeName);
    return decl;
}

QString destructionCode(const EntryDialog& e) {
    return paramItemCode(ParamLayout::DescriptionFirst, e.combo(kDestruction).text());
}

bool notary(const EntryDialog& e) {
    return destructionCode(e) == kNotary;
}

bool court(const EntryDialog& e) {
    return destructionCode(e) == kJusticeOfThePeace;
}

QString writeOffTypeCode(const EntryDialog& e) {
    return documentTypeCode(e.combo(kWriteOffType).text());
}

// A notary's document is always a RUC: it is selected (unless it already is)
// and the list is locked.
void selectRucLocked(EntryDialog& e) {
    ComboState& type = e.controls().combo(kWriteOffType);
    type.enabled = true;
    if (writeOffTypeCode(e) != kWriteOffRucCode) {
        for (int i = 0; i < type.count(); ++i) {
            if (vb::Left(type.items().at(i), 2) == kWriteOffRucCode) {
                type.setListIndex(i);
                break;
            }
        }
    }
    type.enabled = false;
}

// The choice decides who is named: a justice of the peace by the court's
// identification, anyone else (a notary, or no choice yet) by RUC and name.
// It does not mark the dialog changed.
void destructionChosen(EntryDialog& e) {
    if (court(e)) {
        ComboState& type = e.controls().combo(kWriteOffType);
        type.setListIndex(-1);
        type.enabled = false;
        closeField(e, identity::kDocumentNumber, true);
        closeField(e, kNames, true);
        openField(e, kWriteOffCourt);
        return;
    }
    selectRucLocked(e);
    openField(e, identity::kDocumentNumber);
    openField(e, kNames);
    closeField(e, kWriteOffCourt, true);
}

void writeOffPrepare(EntryDialog& e) {
    prepareDocumentType(e, writeOffDocumentType());
    ParamCombo(destructions(), e).fill();
    e.controls().combo(kDestruction).onClick = [&e] { destructionChosen(e); };
}

// The number of the document of a notary: empty, wrong, not a RUC, the declarant's own.
EntryCheck notaryNumberCheck(NumberRule rule, const char* message) {
    return numberCheck(writeOffDocumentType(), rule, QString::fromUtf8(message));
}

std::vector<EntryCheck> writeOffChecks() {
    std::vector<EntryCheck> all = keyChecks({
        {[](const EntryDialog& e) { return e.combo(kDestruction).listIndex() < 0; },
         QStringLiteral("Debe seleccionar ante quien fue efectuada la destrucción."), kDestruction},
    });
    append(all,
           keyChecks(when(
               notary,
               {
                   {[](const EntryDialog& e) { return e.combo(kWriteOffType).listIndex() < 0; },
                    QStringLiteral("Debe seleccionar el tipo de documento."), kWriteOffType},
                   notaryNumberCheck(NumberRule::Empty, "Registre el número de documento."),
                   {[](const EntryDialog& e) { return e.trimmed(kNames).isEmpty(); },
                    QStringLiteral("Registre los apellidos y nombres."), kNames},
                   notaryNumberCheck(NumberRule::InvalidNumber,
                                     "El número de documento es incorrecto."),
                   {[](const EntryDialog& e) { return vb::Val(writeOffTypeCode(e)) != 6; },
                    QStringLiteral("El tipo de documento debe ser RUC."), kWriteOffType},
                   notaryNumberCheck(NumberRule::InvalidRuc, "El número de RUC es incorrecto."),
                   notaryNumberCheck(NumberRule::OwnRuc,
                                     "El número de RUC no debe ser igual al RUC del declarante."),
               })));
    append(
        all,
        keyChecks(when(
            court,
            {
                {[](const EntryDialog& e) { return e.trimmed(kWriteOffCourt).isEmpty(); },
                 QStringLiteral("Registre la identificación Juzgado de Paz."), kWriteOffCourt},
                {[](const EntryDialog& e) { return onlyHyphens(e, kWriteOffCourt); },
                 QStringLiteral("La identificación Juzgado de Paz es inválida."), kWriteOffCourt},
            })));
    append(all,
           dateChecks(
               kNotice,
               QStringLiteral("Registre correctamente la fecha de comunicación previa a VELKA."),
               QStringLiteral("La fecha de comunicación previa a VELKA no es Válida."),
               dayOfPeriod(QStringLiteral("01/01")), dayOfPeriod(QStringLiteral("31/12"))));
    append(all, dateChecks(
                    kDestroyed, QStringLiteral("Registre correctamente la fecha de destrucción."),
                    QStringLiteral("La fecha de destrucción no es Válida."),
                    dayOfPeriod(QStringLiteral("01/01")), dayOfPeriod(QStringLiteral("17/04"), 1)));
    // The message asks for 6 working days; the rule takes one calendar day
    // at least (no working days are counted).
    all.push_back({[](const EntryDialog& e) {
                       return dateKey(e.fieldText(kDestroyed)) <= dateKey(e.fieldText(kNotice));
                   },
                   QStringLiteral("La fecha de destrucción debe ser posterior, como mínimo, en 6 "
                                  "días hábiles a la comunicación a VELKA."),
                   {}});
    append(all, amountChecks(kWriteOffAmount,
                             {QStringLiteral("Registre el importe del desmedro."),
                              QStringLiteral("El importe del desmedro no es válido."),
                              QStringLiteral("El importe del desmedro debe ser mayor a 0.")}));
    return all;
}

// The members name a row certified by a notary.
bool loadsNotary(const EntryDialog& e) {
    return vb::Trim(e.memberText(QStringLiteral("sIndDestrucc"))) == kNotary;
}

// Who certified the write-off is kept in key columns, each filled for one
// kind of row (`ofNotary`): written from its field when that kind is chosen
// (`otherwise` for the other kind), shown from a found row of that kind (the
// choice has closed it for the other kind; it is closed empty again), and
// the row to modify is found by it when the members name a row of that kind.
FieldDecl certifierKey(FieldDecl field, const char* column, const QString& member, bool ofNotary,
                       const QString& otherwise) {
    const QString name = field.name;
    field = keyed(std::move(field), QLatin1String(column), Written::AsTyped, member);
    field.column.read = [name, ofNotary, otherwise](const EntryDialog& e) {
        return notary(e) == ofNotary ? e.trimmed(name) : otherwise;
    };
    field.column.show = [name, ofNotary](EntryDialog& e, const QString& text) {
        if (loadsNotary(e) == ofNotary) {
            e.setFieldText(name, text);
        } else {
            closeField(e, name, true);
        }
    };
    field.column.findsWhen = [ofNotary](const EntryDialog& e) {
        return loadsNotary(e) == ofNotary;
    };
    return field;
}

// The notary's document type as handed over; a court's row holds type 0 and
// shows none.
FieldDecl notaryType(FieldDecl field) {
    field =
        documentTypeKey(std::move(field), writeOffDocumentType(), QStringLiteral("tip_documento"),
                        QStringLiteral("sTipDocumento"), KeyShown::HandedOver);
    field.column.read = [](const EntryDialog& e) {
        return notary(e) ? writeOffTypeCode(e) : QStringLiteral("0");
    };
    field.column.show = [](EntryDialog& e, const QString& type) {
        if (loadsNotary(e)) {
            DocumentTypeField(writeOffDocumentType(), e).selectCode(type);
        } else {
            e.controls().combo(kWriteOffType).setListIndex(-1);
        }
    };
    field.column.findsWhen = loadsNotary;
    return field;
}

// The notary's number as handed over; a court's row holds none.
FieldDecl notaryNumber(FieldDecl field) {
    field = certifierKey(std::move(field), "num_documento", QStringLiteral("sNumDocumento"), true,
                         kNoDocument);
    field.column.shown = KeyShown::HandedOver;
    return field;
}

// The notary's name is written with a new row only: the other columns name
// the row, and the row to modify is not found by it.
FieldDecl notaryName(FieldDecl field) {
    field = certifierKey(std::move(field), "des_ape_nom", QString(), true, QStringLiteral(""));
    field.column.namesTheRow = false;
    return field;
}

// A new row takes the next number of the return (read inside the save); the
// list hands over the number of the row to modify.
KeyColumn writeOffNumber() {
    KeyColumn number = numberedColumn(kWriteOffCorrelative, QStringLiteral("sNumDesmedro"));
    number.written = Written::Code;
    return number;
}

} // namespace

const EntryDecl& writeOffEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d = recordEditor(QStringLiteral("frmDetalleDesmedros"),
                                   QStringLiteral("Registro de Detalle de Desmedros"), 1050,
                                   QStringLiteral("Desmedro"));
        d.fields = {
            paramComboKey({kDestruction, QStringLiteral("Destrucción efectuada ante :"),
                           FieldKind::Combo, 0, Changes::Never, false},
                          destructions(), QStringLiteral("ind_destruccion"),
                          QStringLiteral("sIndDestrucc"), KeyShown::HandedOver),
            notaryType(typeField(kWriteOffType)),
            descriptionField(identity::kDocumentTypeName),
            notaryNumber(numberField(identity::kDocumentNumber)),
            notaryName({kNames, QStringLiteral("Apellidos y Nombres :"), FieldKind::Name, 40,
                        Changes::OnKey}),
            certifierKey({kWriteOffCourt, QStringLiteral("Identificación Juzgado de Paz :"),
                          FieldKind::Name, 20, Changes::OnKey},
                         "id_juzg_paz", QStringLiteral("sIndJuzPaz"), false, QStringLiteral("")),
            stored(
                dateField(kNotice, QStringLiteral("Fecha de Comunicación Previa a VELKA :"),
                          QStringLiteral("La Fecha de comunicación previa a VELKA no es Válida.")),
                QStringLiteral("fec_com_velka"), Written::Date),
            stored(dateField(kDestroyed, QStringLiteral("Fecha de Destrucción :"),
                             QStringLiteral("La Fecha de destrucción no es Válida.")),
                   QStringLiteral("fec_destruccion"), Written::Date),
            stored(amountField(kWriteOffAmount, QStringLiteral("Importe del Desmedro en S/. :")),
                   QStringLiteral("mto_desmedro"), Written::Amount),
        };
        d.mode.loadMember = QStringLiteral("sNumDesmedro");

        d.table = QStringLiteral("TMPFMBWDESMEDROS");
        d.moreKeyColumns = {writeOffNumber()};
        d.firstFocus = kDestruction;

        d.checks = writeOffChecks();
        d.fillLists = writeOffPrepare;
        // A cleared dialog waits for a choice as after losing one: RUC locked.
        d.clearMore = [](EntryDialog& e) { e.controls().combo(kDestruction).setListIndex(-1); };
        return d;
    }();
    return decl;
}

} // namespace kvr::details
