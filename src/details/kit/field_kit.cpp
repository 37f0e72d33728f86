/*
 * Holds the per-kind rules of detail-dialog fields: which typed key a field keeps, how long its
 * text may grow, whether a key marks the dialog changed, which control a field becomes, and how it
 * is tied to a column of the working row. The key rules lean on the helper object's filters and
 * return a key code, where 0 means the key is dropped. The builders take a FieldDecl by value and
 * return it changed, so they chain, with keyed building on stored. The date and amount helpers
 * turn typed text into a sortable key, a validity answer or a formatted text.
 */
#include "field_kit.h"

#include "cp1252.h"
#include "db_types.h"
#include "utilitarios.h"
#include "vb_format.h"
#include "vb_text.h"

namespace kvr::details {

namespace {

constexpr int kApostrophe = 39;
constexpr int kHyphen = 45;

bool isDigit(int key) {
    return key >= '0' && key <= '9';
}

} // namespace

QString emptyText(FieldKind kind) {
    switch (kind) {
    case FieldKind::Date:
        return QStringLiteral("__/__/____");
    case FieldKind::Year:
        return QStringLiteral("____");
    default:
        return {};
    }
}

// An empty text counts as incomplete, and the blank mask "__/__/____" fails on its prompts.
bool isComplete(const QString& maskedText) {
    return !maskedText.isEmpty() && !maskedText.contains(u'_');
}

// Kinds that upper-case return the upper-case code, so a typed 'a' is stored as 'A' where it is
// kept.
int filterKey(FieldKind kind, int key, const QString& text, const cUtilitarios& util,
              bool numericDocument) {
    switch (kind) {
    case FieldKind::Amount:
        return key == kKeyEnter ? key : util.FiltraTeclaNumerica(key, 0, 0, 0);
    case FieldKind::AmountWithDecimals: {
        if (key == kKeyEnter) {
            return key;
        }
        const int kept = util.FiltraTeclaNumerica(key, -1, 0, 0);
        // A point is kept once: with "12.5" in the field, a second point returns 0.
        return kept == kKeyPoint && text.contains(u'.') ? 0 : kept;
    }
    case FieldKind::Name: {
        const int upper = cp1252::upperKey(key);
        // The name check runs on the upper-cased key, and that upper-cased key is what is kept.
        return key == kKeyEnter || util.AceptaTeclaNombre(upper, 0) != 0 ? upper : 0;
    }
    case FieldKind::ReportNumber: {
        const int upper = cp1252::upperKey(key);
        if (upper == kHyphen || upper == kKeyEnter) {
            return upper;
        }
        return util.FiltraTeclaDocumento(upper, 0, 0) != 0 ? upper : 0;
    }
    case FieldKind::RucDigits:
        return key == kKeyEnter || key == kKeyBackspace || isDigit(key) ? key : 0;
    case FieldKind::NormNumber:
        if (key == kKeyEnter) {
            return key;
        }
        // An apostrophe is refused before either filter. Any other key goes through the name
        // filter first, and its result goes through the text filter.
        return key == kApostrophe ? 0 : util.FiltraTeclaTexto(util.AceptaTeclaNombre(key, 0));
    case FieldKind::FreeText:
        return key == kKeyEnter ? key : util.FiltraTeclaTexto(key);
    case FieldKind::DocumentNumber: {
        const int upper = cp1252::upperKey(key);
        if (upper == kKeyEnter || upper == kKeyBackspace || isDigit(upper)) {
            return upper;
        }
        // Letters must fall within A to Z after upper-casing, so an accented letter is dropped
        // even for a type that takes letters.
        return !numericDocument && upper >= 'A' && upper <= 'Z' ? upper : 0;
    }
    case FieldKind::Date:
    case FieldKind::Year:
        return isDigit(key) || key == kKeyBackspace || key == kKeyEnter ? key : 0;
    case FieldKind::Combo:
        return 0;
    }
    // Reached only for a value outside the enum.
    return 0;
}

int lengthFor(const FieldDecl& field, int key, const QString& text) {
    if (field.kind == FieldKind::AmountWithDecimals) {
        // With wholeDigits 12, the limit is 12 before a point and 15 once a point is typed or
        // already present.
        return key == kKeyPoint || text.contains(u'.') ? field.wholeDigits + 3 : field.wholeDigits;
    }
    return field.maxLength;
}

bool keyMarksChange(const FieldDecl& field, int key, const QString& text) {
    const bool secondPoint =
        field.kind == FieldKind::AmountWithDecimals && key == kKeyPoint && text.contains(u'.');
    // A field that changes on keys marks even a key it drops, except a second point.
    return field.changes == Changes::OnKey && !secondPoint;
}

ControlDef labelControl(const QString& name, const QString& text) {
    ControlDef def;
    def.name = name;
    def.kind = ControlKind::Label;
    def.text = text;
    return def;
}

ControlDef groupCaption(const QString& name, const QString& caption) {
    ControlDef def = labelControl(name, caption);
    def.kind = ControlKind::Frame;
    return def;
}

ControlDef buttonControl(const QString& name, const QString& caption) {
    ControlDef def = labelControl(name, caption);
    def.kind = ControlKind::Button;
    return def;
}

ControlDef controlOf(const FieldDecl& field) {
    ControlDef def;
    def.name = field.name;
    switch (field.kind) {
    case FieldKind::Combo:
        def.kind = ControlKind::ComboBox;
        def.value = -1;
        break;
    case FieldKind::Date:
    case FieldKind::Year:
        def.kind = ControlKind::MaskedEdit;
        def.text = emptyText(field.kind);
        // The limit is the mask's own length, 10 for a date and 4 for a year.
        def.maxLength = static_cast<int>(def.text.size());
        break;
    default:
        def.kind = ControlKind::TextField;
        def.maxLength =
            field.kind == FieldKind::AmountWithDecimals ? field.wholeDigits : field.maxLength;
        break;
    }
    return def;
}

FieldDecl enterDoesNothing(FieldDecl field) {
    field.enterMovesOn = false;
    return field;
}

FieldDecl stored(FieldDecl field, const QString& column, Written written) {
    field.column.name = column;
    field.column.written = written;
    return field;
}

FieldDecl keyed(FieldDecl field, const QString& column, Written written, const QString& member,
                KeyShown shown) {
    field = stored(std::move(field), column, written);
    field.column.key = true;
    field.column.member = member;
    field.column.shown = shown;
    return field;
}

FieldDecl storedBlock(FieldDecl field, std::function<ColumnValues(const EntryDialog&)> values,
                      std::function<void(EntryDialog&, const ColumnValues&)> show) {
    field.column.blockValues = std::move(values);
    field.column.blockShow = std::move(show);
    return field;
}

QString dateKey(const QString& ddmmyyyy) {
    // It takes positions only: the last four characters, the two after the first slash, then the
    // first two, without checking the text.
    return ddmmyyyy.right(4) + ddmmyyyy.mid(3, 2) + ddmmyyyy.left(2);
}

bool isRealDate(const QString& ddmmyyyy) {
    // The blank mask passes this layout check and is then rejected by QDate.
    if (ddmmyyyy.size() != 10 || ddmmyyyy[2] != u'/' || ddmmyyyy[5] != u'/') {
        return false;
    }
    const QDate date = QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy"));
    return date.isValid();
}

QString amountShown(const QString& text, const QString& picture) {
    // A blank text comes back empty without being formatted.
    return vb::Trim(text).isEmpty() ? QString() : vb::Format(text, picture);
}

QString amountEdited(const QString& text, const QString& editPicture) {
    if (vb::Trim(text).isEmpty()) {
        return {};
    }
    // Without an edit picture, the amount is formatted as plain whole digits with at least one
    // digit shown.
    return vb::Format(text, editPicture.isEmpty() ? QStringLiteral("###########0") : editPicture);
}

} // namespace kvr::details
