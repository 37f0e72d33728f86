/*
 * Builds the assistants' amount-field controls and their focus behaviour from a style.
 * amountControl sizes a field by the widest text its largest typed amount gives in the resting
 * picture. installAmountField swaps pictures and length limits as the field gains and loses the
 * focus. wholeAmount reads a text back by formatting it without separators and converting it.
 */
#include "amount_field.h"

#include "utilitarios.h"
#include "vb_format.h"
#include "vb_number.h"

#include <cmath>

namespace kvr::assistants {

AmountStyle singleAmountStyle(const QString& editPicture) {
    return {0, editPicture, 15, QStringLiteral("###,###,###,##0")};
}

std::vector<AmountField> amountFields(const QStringList& names, const AmountStyle& style,
                                      AmountKeys keys) {
    std::vector<AmountField> fields;
    for (const QString& name : names) {
        fields.push_back({name, style, keys});
    }
    return fields;
}

// A focus length of 0 means entering keeps the limit, so the resting length bounds the digits: 10
// for the default style, 15 for the single style.
int typedDigits(const AmountStyle& style) {
    return style.focusLength > 0 ? style.focusLength : style.restLength;
}

double largestAmount(int digits) {
    // Computed in double; up to 15 digits, the most any shown style allows, the result is exact.
    return std::pow(10.0, digits) - 1;
}

double largestTyped(const AmountStyle& style) {
    return largestAmount(typedDigits(style));
}

QString shownAtRest(const AmountStyle& style, double amount) {
    return vb::Format(amount, style.restPicture);
}

ControlDef amountControl(const AmountField& field) {
    ControlDef def;
    def.name = field.name;
    def.kind = ControlKind::TextField;
    // For the single style this is 0, its focus length.
    def.maxLength = field.style.focusLength;
    def.rightAligned = true;
    // For the single style: 15 digits give 999999999999999, shown as "999,999,999,999,999".
    def.widestText = shownAtRest(field.style, largestTyped(field.style));
    return def;
}

ControlDef totalControl(const QString& name, const QString& widestText) {
    ControlDef def;
    def.name = name;
    def.kind = ControlKind::TextField;
    def.locked = true;
    def.color = BoxColor::Grey;
    def.rightAligned = true;
    def.widestText = widestText;
    return def;
}

ControlDef unfocusedTotalControl(const QString& name, const QString& widestText) {
    ControlDef def = totalControl(name, widestText);
    def.takesFocus = false;
    return def;
}

void installAmountField(ControlRegistry& controls, const AmountField& field,
                        const cUtilitarios& util, const std::function<void()>& changed) {
    const QString name = field.name;
    const AmountStyle style = field.style;
    // Name and style are captured by value, controls by reference, so the registry must outlive
    // these handlers.
    controls.setHandler(name, ControlEvent::GotFocus, [&controls, name, style] {
        Box& box = controls.field(name);
        if (style.focusLength > 0) {
            box.maxLength = style.focusLength;
        }
        // Under the default edit picture "1,234" becomes "1234".
        controls.setFieldText(name, vb::Format(box.text, style.editPicture));
    });
    controls.setHandler(name, ControlEvent::LostFocus, [&controls, name, style] {
        Box& box = controls.field(name);
        // Leaving always sets the resting length, even when entering keeps the limit; this is how
        // the single style goes from its design length to 15.
        box.maxLength = style.restLength;
        controls.setFieldText(name, vb::Format(box.text, style.restPicture));
    });
    if (field.keys == AmountKeys::Standard) {
        controls.setKeyFilter(name, [&util](int key) {
            // Enter is returned unchanged before the numeric filter sees it.
            return key == kKeyEnter ? key : util.FiltraTeclaNumerica(key, 0, 0, 0);
        });
    }
    // An empty callback installs no Change handler here.
    if (changed) {
        controls.setHandler(name, ControlEvent::Change, changed);
    }
}

double wholeAmount(const QString& text) {
    // ToNumber's empty result becomes 0.
    return vb::ToNumber(vb::Format(text, QStringLiteral("#########0"))).value_or(0.0);
}

} // namespace kvr::assistants
