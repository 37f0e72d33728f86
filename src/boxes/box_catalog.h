#pragma once

#include "box_store.h"
#include "control_registry.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// Every number box of the return form FrmQZN as data, written once: what it is
// at design, how it formats its text on focus, which keys it takes, the form
// it opens, its help line, where it sits, what the print-out calls it and what
// the form writes beside it.
namespace kvr {

// The classes of boxes at design.
enum class BoxKind {
    Input,               // typed by the user: white
    Computed,            // derived from other boxes: locked, button face
    ComputedItf,         // the ITF boxes 157-160: locked, scroll-bar colour
    Disabled,            // 140, 155, 156: disabled, scroll-bar colour
    AssistantLocked,     // the total of an assistant or a list: locked, cyan
    AssistantEditable,   // the total of an assistant, also typed: cyan
    Choice,              // 137: "1" refund or "2" application
    IdentificationLater, // enabled by an identification answer: disabled, button face
    Hidden,              // kept for the save, never shown
};

// How a box rewrites its text when it takes (edit) or leaves (display) the focus.
enum class FocusRule {
    Unchanged,          // the text stays as it is
    Picture,            // the text formatted with the picture
    Positive,           // its leading amount made positive under the picture; empty as 0
    PositiveWhenFilled, // the same when the trimmed text is not empty; empty stays empty
};

inline constexpr int kMaxLengthKept = -1;           // the maximum length is left as it is
inline constexpr int kMaxLengthOfDocumentType = -2; // from the chosen document type (box 226)

struct FocusFormat {
    FocusRule rule = FocusRule::Unchanged;
    QString picture;
    int maxLength = kMaxLengthKept;
};

// The keys a box accepts (besides what opens its form).
enum class KeyRule {
    Digits,         // digits and Backspace
    RefundChoice,   // 137: "1", "2" and Backspace
    Percentage,     // 291: the helper object's numeric filter with a decimal point, one "."
    Code,           // 211, 212, 225: upper-cased A-Z, digits, "-", ".", "/", blank, Backspace
    DocumentNumber, // 226: upper-cased A-Z and digits, or digits only, by the document type
    Name,           // 201, 216, 222, 227: upper-cased A-Z, digits, blank, Backspace
};

// One value handed to the dispatcher when a box opens its form.
struct AssistantArgument {
    enum class Source {
        Empty,             // ""
        Literal,           // the literal text
        BoxText,           // the box's text as shown
        BoxAmountPositive, // the box's amount made positive, as whole-number text
    };
    Source source = Source::Empty;
    QString literal;
    int box = 0;
};

// The form a box opens with Enter, a digit or Backspace, and what it hands over.
struct BoxAssistant {
    QString key; // the dispatcher key, exact case
    AssistantArgument valor1;
    AssistantArgument valor2;
    std::vector<AssistantArgument> values;
};

// The help line shown while the pointer is over the box.
enum class HelpRule {
    General, // the general entry instruction, in black
    Formula, // the box's formula, in blue
    Tax113,  // box 113: chosen by the regime answers and the rate
};
struct HelpLine {
    HelpRule rule = HelpRule::General;
    QString first;
    QString second;
    bool keepsSecond = false; // the second line is left as it was
};

struct BoxDef {
    int number = 0;
    BoxKind kind = BoxKind::Input;
    // State at design.
    BoxColor color = BoxColor::White;
    bool locked = false;
    bool enabled = true;
    bool visible = true;
    int maxLength = 0; // 0: no limit
    bool centred = false;
    QString toolTip;
    // Focus formats.
    FocusFormat edit;
    FocusFormat display;
    // Keys.
    KeyRule keys = KeyRule::Digits;
    bool enterMovesOn = true; // Enter sends "TAB" (not in the boxes that open a form, nor 113)
    std::optional<BoxAssistant> assistant;
    HelpLine help;
    Placement placement;
    QString caption;       // as the print-out names the box; "" where it does not
    QString screenCaption; // what the form writes beside the box where its words differ
                           // from the print-out's, or the print-out's caption does not
                           // tell it apart; "" to show the print-out's; a line break
                           // sets what follows it on a line of its own
};

// Every box of the form, by ascending number.
const std::vector<BoxDef>& boxCatalog();
// Every box of the form with its state at design, for the box store.
std::map<int, Box> designBoxes();
// The box with that number; nullptr when the form has none.
const BoxDef* findBox(int number);

} // namespace kvr
