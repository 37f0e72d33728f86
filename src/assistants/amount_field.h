#pragma once

#include "control_registry.h"
#include "utilitarios.h"

#include <QString>
#include <functional>

// The amount fields of the box assistants: one whole amount each, shown as
// plain digits while the field has the focus (what may be typed is limited
// there) and with thousands separators once it is left. An empty text stays
// empty; a text that is no number is left as it is.
namespace kvr::assistants {

struct AmountStyle {
    int focusLength = 10; // what may be typed; 0: entering leaves the limit as it is
    QString editPicture = QStringLiteral("#########0");
    int restLength = 13;
    QString restPicture = QStringLiteral("#,###,###,##0");
};

// The single amount of the older dialogs: what may be typed is limited by
// its design (kSingleAmountLength) until the field is first left, then to
// 15 characters; entering it shows `editPicture`.
inline constexpr int kSingleAmountLength = 12;
AmountStyle singleAmountStyle(const QString& editPicture);

// What a key does in the field: the numeric filter (Enter moves on), or a
// rule of the dialog's own, installed by the dialog.
enum class AmountKeys { Standard, Own };

struct AmountField {
    QString name;
    AmountStyle style = {};
    AmountKeys keys = AmountKeys::Standard;
};

// Each of the names as a standard field of that style.
std::vector<AmountField> amountFields(const QStringList& names, const AmountStyle& style = {},
                                      AmountKeys keys = AmountKeys::Standard);

// The most digits a field of that style takes: its focus length, or, where
// entering leaves the limit as it is, the length leaving it sets.
int typedDigits(const AmountStyle& style);
// The largest whole amount of so many digits (9999999999 for ten).
double largestAmount(int digits);
// The largest amount a field of that style takes.
double largestTyped(const AmountStyle& style);
// An amount as a field of that style shows it once left ("9,999,999,999").
QString shownAtRest(const AmountStyle& style, double amount);

// The field as a control: white, right-aligned, typing limited to its focus
// length, with room for its largest amount as it shows once left.
ControlDef amountControl(const AmountField& field);
// A total box: display only, locked, grey, right-aligned; only the dialog
// writes it. `widestText` is the largest sum it shows (the window gives it
// the room for it).
ControlDef totalControl(const QString& name, const QString& widestText);
// A total box that never takes the focus: Tab and Enter pass it by.
ControlDef unfocusedTotalControl(const QString& name, const QString& widestText);

// Installs the field's focus pictures and, for a standard field, its key
// filter; `changed` runs on every change of its text (typed, or written by
// the focus pictures).
void installAmountField(ControlRegistry& controls, const AmountField& field,
                        const cUtilitarios& util, const std::function<void()>& changed);

// The whole amount a text holds ("1,234" -> 1234; "" and a text that is no
// number -> 0).
double wholeAmount(const QString& text);

} // namespace kvr::assistants
