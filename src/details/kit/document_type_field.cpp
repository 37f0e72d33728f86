/*
 * Binds a detail dialog's document-type combo to its number field. The free functions read a
 * type's code, name, length and data kind from fixed positions in the item text, and check a typed
 * number against its type. DocumentTypeField applies these functions to the controls it reaches
 * through the registry. fill loads the combo, install attaches the choice reaction and the
 * number's key filter, and selectCode turns a stored code back into a choice. The installed
 * lambdas hold copies of the field, which works because every value is read from the controls at
 * call time; the registry and services must outlive those reactions.
 */
#include "document_type_field.h"

#include "entry_frame.h"
#include "field_kit.h"
#include "list_fillers.h"
#include "vb_number.h"
#include "vb_text.h"

#include <utility>

namespace kvr::details {

namespace {

const QString kRucCode = QStringLiteral("06");
const QString kConsolidatedCode = QStringLiteral("99");

} // namespace

// The rules run in the enum's order and the first failure is returned. fValidaNumDoc gets the
// untrimmed number, while the RUC checks compare the trimmed one.
NumberRule checkDocumentNumber(db::Database& db, const cUtilitarios& util, const QString& code,
                               const QString& number, const QString& declarantRuc) {
    const QString typed = vb::Trim(number);
    if (typed.isEmpty()) {
        return NumberRule::Empty;
    }
    if (!fValidaNumDoc(db, util, code, number)) {
        return NumberRule::InvalidNumber;
    }
    // Padding lets a stored "6" meet "06". Any other type stops here as valid once its number
    // passed fValidaNumDoc.
    if (twoDigitCode(code) != kRucCode) {
        return NumberRule::None;
    }
    if (!util.ValidaRuc(typed)) {
        return NumberRule::InvalidRuc;
    }
    const QString own = vb::Trim(declarantRuc);
    // An empty declarantRuc never matches, so a caller that passes none never gets OwnRuc.
    return !own.isEmpty() && typed == own ? NumberRule::OwnRuc : NumberRule::None;
}

QString documentTypeCode(const QString& item) {
    return vb::Trim(vb::Left(item, 2));
}

QString documentTypeName(const QString& item) {
    // The blank item has no code, so its blanks are not handed back as a name.
    return documentTypeCode(item).isEmpty() ? QString() : vb::Mid(item, 8, 60);
}

int documentTypeLength(const QString& item) {
    // A length of 0, as for the blank item, makes the click reaction fall back to noTypeLength.
    return static_cast<int>(vb::Val(vb::Mid(item, 68, 2)));
}

bool documentTypeNumeric(const QString& item) {
    return !documentTypeCode(item).isEmpty() && vb::Val(vb::Mid(item, 71, 1)) != 0;
}

QString twoDigitCode(const QString& code) {
    const QString trimmed = vb::Trim(code);
    // Only a one-character code is padded: "6" becomes "06", while "" and "12" pass unchanged and
    // a longer code is not cut.
    return trimmed.size() == 1 ? QLatin1Char('0') + trimmed : trimmed;
}

// The hooks capture the dialog's address, so the dialog must outlive this field and every copy
// installed in its controls.
DocumentTypeField::DocumentTypeField(const DocumentTypeDecl& decl, EntryDialog& dialog)
    : DocumentTypeField(decl, dialog.controls(), dialog.services()) {
    EntryDialog* const host = &dialog;
    host_.caption = [host] { return host->caption(); };
    host_.filling = [host] { return host->filling(); };
    for (const FieldDecl& field : dialog.decl().fields) {
        // numberKeyChanges stays empty unless the dialog declares the number field as changing on
        // keys, and then the key filter marks nothing.
        if (field.name == decl.number && field.changes == Changes::OnKey) {
            host_.numberKeyChanges = [host] { host->markChanged(); };
        }
    }
}

DocumentTypeField::DocumentTypeField(const DocumentTypeDecl& decl, ControlRegistry& controls,
                                     const DetailServices& services, FieldHost host)
    : decl_(decl), controls_(&controls), services_(&services), host_(std::move(host)) {}

void DocumentTypeField::install(std::function<void()> onChosen) {
    if (!decl_.description.isEmpty()) {
        controls_->describeChoice(decl_.description, decl_.combo, documentTypeName);
    }
    ComboState& combo = controls_->combo(decl_.combo);
    // The lambda captures a copy of this field and the combo's previous onClick. This field's work
    // runs first, then the earlier reaction, then onChosen, and each install adds one more link to
    // the chain.
    combo.onClick = [self = *this, earlier = combo.onClick, onChosen = std::move(onChosen)] {
        ControlRegistry& controls = *self.controls_;
        // Read when the click fires, so this is the item just chosen.
        const QString chosen = self.item();
        controls.combo(self.decl_.combo).dropWidth = self.decl_.dropWidth;
        const int length = documentTypeLength(chosen);
        // A limit on typing only: a text already there is not cut.
        controls.field(self.decl_.number).maxLength = length > 0 ? length : self.decl_.noTypeLength;
        if (self.decl_.choiceEmptiesNumber) {
            controls.setFieldText(self.decl_.number, QString());
        }
        if (!self.decl_.description.isEmpty()) {
            controls.setFieldText(self.decl_.description,
                                  controls.choiceText(self.decl_.description));
        }
        // A missing filling hook counts as not filling.
        const bool filling = self.host_.filling && self.host_.filling();
        // Focus goes to the number only when it is enabled, and never while the dialog fills its
        // own fields.
        if (self.decl_.focusNumberOnChoice && !filling &&
            std::as_const(controls).field(self.decl_.number).enabled) {
            controls.requestFocus(self.decl_.number);
        }
        if (earlier) {
            earlier();
        }
        if (onChosen) {
            onChosen();
        }
    };
    // The returned code is the key the number field keeps; 0 drops it.
    controls_->setKeyFilter(decl_.number, [self = *this](int key) {
        // When noTypeMessage is empty, the filter goes on with no type; numeric() is false for the
        // blank item, so both letters and digits pass.
        if (!self.decl_.noTypeMessage.isEmpty() && self.code().isEmpty()) {
            self.services_->messages.critical(
                self.decl_.noTypeMessage, self.host_.caption ? self.host_.caption() : QString());
            if (std::as_const(*self.controls_).combo(self.decl_.combo).enabled) {
                self.controls_->requestFocus(self.decl_.combo);
            }
            // The refused key is still a key the user typed.
            if (self.host_.numberKeyChanges) {
                self.host_.numberKeyChanges();
            }
            return 0;
        }
        const QString& text = std::as_const(*self.controls_).field(self.decl_.number).text;
        const int kept =
            filterKey(FieldKind::DocumentNumber, key, text, self.services_->util, self.numeric());
        if (self.host_.numberKeyChanges) {
            self.host_.numberKeyChanges();
        }
        return kept;
    });
}

void DocumentTypeField::fill() {
    ComboState& combo = controls_->combo(decl_.combo);
    pLlenaTipoDocLargo(services_->db, services_->util, combo, decl_.position, decl_.blankFirst);
    // The list is rebuilt from a copy of the items, so the remaining types keep their order.
    if (decl_.without99) {
        const QStringList items = combo.items();
        combo.clear();
        for (const QString& item : items) {
            if (documentTypeCode(item) != kConsolidatedCode) {
                combo.addItem(item);
            }
        }
    }
    // Set after the reload so the open list keeps the declared width.
    combo.dropWidth = decl_.dropWidth;
}

bool DocumentTypeField::selectCode(const QString& code) {
    ComboState& combo = controls_->combo(decl_.combo);
    // An unfilled combo can select nothing, so the answer is false and the combo is left
    // untouched.
    if (combo.count() == 0) {
        return false;
    }
    const QString wanted = twoDigitCode(code);
    pSeleccionaCodigo(combo, wanted, 2);
    // The outcome is judged from the selected item's text rather than from the walk itself.
    if (documentTypeCode(combo.text()) == wanted) {
        return true;
    }
    // The walk leaves the last item selected when nothing matches: a type
    // the row does not have. No type is shown instead.
    combo.setListIndex(-1);
    return false;
}

QString DocumentTypeField::item() const {
    return std::as_const(*controls_).combo(decl_.combo).text();
}

QString DocumentTypeField::code() const {
    return documentTypeCode(item());
}

int DocumentTypeField::documentLength() const {
    return documentTypeLength(item());
}

bool DocumentTypeField::numeric() const {
    return documentTypeNumeric(item());
}

NumberRule DocumentTypeField::checkNumber(const QString& declarantRuc) const {
    // The number is read untrimmed, as it stands when the call is made.
    return checkDocumentNumber(services_->db, services_->util, code(),
                               std::as_const(*controls_).field(decl_.number).text, declarantRuc);
}

FieldDecl documentTypeKey(FieldDecl field, const DocumentTypeDecl& decl, const QString& column,
                          const QString& member, KeyShown shown) {
    // The column is written as a code taken from the combo's chosen item rather than from a field
    // text.
    field = keyed(std::move(field), column, Written::Code, member, shown);
    field.column.read = [combo = decl.combo](const EntryDialog& e) {
        return documentTypeCode(e.combo(combo).text());
    };
    // decl is captured by value. Showing builds a temporary field over the dialog that installs
    // nothing, so showing a code only selects it.
    field.column.show = [decl](EntryDialog& e, const QString& code) {
        DocumentTypeField(decl, e).selectCode(code);
    };
    return field;
}

} // namespace kvr::details
