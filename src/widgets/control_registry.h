#pragma once

#include "box_store.h"
#include "combo_state.h"
#include "form_state_error.h"
#include "value_list.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kvr {

// Where a control or a box sits on its form: the innermost tab control and the
// tab (from 0), and the frame that holds it directly.
struct Placement {
    QString tabs; // "SSTab3"; "" when it is not on a tab control
    int tab = -1;
    QString frame; // "Frame17"; "" when it sits directly on the tab or the form
};

// The kinds of named controls the rules read and write.
enum class ControlKind {
    OptionPair,  // a question of option buttons (two, or three); widgets <name>_0, <name>_1, ...
    CheckBox,    // 0 unchecked, 1 checked, 2 grey
    ComboBox,    // item texts and the selected index
    Tabs,        // a tab control: the tab shown and, per tab, enabled and visible
    Frame,       // a frame: visible and enabled
    TextField,   // a text box other than a number box, read-only or not
    MaskedEdit,  // a text box with a mask ("__/__/____")
    Label,       // a caption the rules write or read
    Button,      // a command button: visible and enabled
    Grid,        // a list's grid: visible and enabled
    Payment,     // the maker's payment-method control: payment type, bank, cheque, amount to pay
    ProgressBar, // a progress bar: its range and value
};

// A control as the form has it at design. An element of a control array is
// named <array>_<index> ("Frame1_3", "cmdSocios_2"); an option pair is named by
// its array alone.
struct ControlDef {
    QString name;
    ControlKind kind = ControlKind::Label;
    bool enabled = true;
    bool visible = true;
    bool locked = false;              // TextField, MaskedEdit: read-only
    BoxColor color = BoxColor::White; // TextField, MaskedEdit, ComboBox
    int maxLength = 0;                // TextField, MaskedEdit: 0 = no limit
    bool rightAligned = false;        // TextField: an amount, standing at the right
    bool takesFocus = true; // TextField: false for one only shown, passed by Tab and Enter
    QString text; // TextField: its text; Label, Frame, Button, CheckBox: caption; MaskedEdit: mask;
                  // Payment: the payment type
    // TextField: the widest text it can show (an amount's largest figure, a
    // total's largest sum, with separators and sign); the window gives it the
    // room to show that text whole.
    QString widestText;
    int value = -1; // OptionPair: selected element (-1 none); CheckBox: value; Tabs: tab shown;
                    // ComboBox: selected index
    QStringList captions;          // OptionPair: captions of elements 0 and 1 (and 2 in the
                                   // two three-option arrays); Tabs: tab captions
    std::vector<int> disabledTabs; // Tabs: tabs whose TabEnabled is False at design
    std::vector<int> hiddenTabs;   // Tabs: tabs whose TabVisible is False at design
    Placement placement;
};

// The elements of an option pair from left to right as a window shows them: the
// one captioned "Si" first, then the others in their order (a Yes/No pair shows
// "Si" before "No" whatever its element numbers).
std::vector<int> optionsOnScreen(const ControlDef& pair);

// A question of option buttons: none or one element selected (a Yes/No pair
// has elements 0 "No" and 1 "Si"). Selecting one in code runs its click
// handler, as a user's click does.
class OptionPair {
public:
    explicit OptionPair(int count = 2) : enabled(static_cast<std::size_t>(count), true) {}
    int value() const { return value_; }
    int count() const { return static_cast<int>(enabled.size()); }
    bool isSelected(int index) const { return value_ == index; }
    // Selects an element and runs the click handler when it was not selected yet.
    void select(int index);
    // Turns every element off (no handler runs).
    void clear() { value_ = -1; }
    // Selects an element without running the handler (the design state).
    void preset(int index) { value_ = index; }
    std::vector<bool> enabled;
    std::function<void(int index)> onClick;

private:
    int value_ = -1;
};

// A check box: 0 unchecked, 1 checked, 2 grey; setting another value runs its click handler.
class CheckState {
public:
    int value() const { return value_; }
    void set(int value);
    void preset(int value) { value_ = value; }
    bool enabled = true;
    bool visible = true;
    std::function<void()> onClick;

private:
    int value_ = 0;
};

// A tab control: the tab shown and which tabs are enabled and visible.
struct TabState {
    int current = 0;
    std::map<int, bool> enabled;
    std::map<int, bool> visible;
    bool isEnabled(int tab) const { return flag(enabled, tab); }
    bool isVisible(int tab) const { return flag(visible, tab); }
    // A tab chosen by the user: shown, then its click handler runs with the
    // tab shown before.
    void select(int tab);
    std::function<void(int previous)> onClick;

private:
    static bool flag(const std::map<int, bool>& flags, int tab) {
        const auto it = flags.find(tab);
        return it == flags.end() || it->second;
    }
};

// A frame, button, grid, progress bar or the payment control: shown and
// enabled. A frame's caption is the one of its design until the rules set
// one.
struct FrameState {
    bool visible = true;
    bool enabled = true;
    std::optional<QString> caption = std::nullopt;
};

// A progress bar: how far a step has gone between its minimum and maximum.
struct ProgressState : FrameState {
    int minimum = 0;
    int maximum = 100;
    int value = 0;
};

// What a control does besides holding its state: a button's or a grid's
// command, a grid's current row moving, a control taking or losing the
// focus, a text field's text changing.
enum class ControlEvent { Click, DoubleClick, RowChange, GotFocus, LostFocus, Change };

// The maker's payment-method control: how the debt is paid ("C" by cheque,
// "E" in cash, "X" not chosen yet), the bank and cheque of a payment by
// cheque ("XX" no bank) and the amount to pay, which the form writes. The
// bank is chosen from `banks` (value the code, text the name), which the
// form fills from the bank catalogue when it opens.
struct PaymentState : FrameState {
    QString TipoPago;
    QString CodBanco;
    QString NumCheque;
    QString ImportePagar;
    ValueList banks;
    // Whether CodBanco is one of the banks offered.
    bool bankIsOffered() const { return banks.textFor(CodBanco) != nullptr; }
};

// The form's named controls other than its number boxes, each of the kind
// the form declares. A name that the form does not declare with that kind
// raises UnknownControlError. The registry records the controls changed (or
// handed out for change) since the window last took them, so it writes back
// only those.
class ControlRegistry {
public:
    // The controls and their state at design.
    explicit ControlRegistry(const std::vector<ControlDef>& controls);

    OptionPair& option(const QString& name);
    CheckState& check(const QString& name);
    ComboState& combo(const QString& name);
    TabState& tabs(const QString& name);
    // Frames, buttons, grids, progress bars and the payment control (shown
    // and enabled).
    FrameState& frame(const QString& name);
    // The payment control.
    PaymentState& payment(const QString& name);
    // A progress bar.
    ProgressState& progress(const QString& name);
    // Text fields, masked edits and labels (a label's text is its caption).
    Box& field(const QString& name);
    QString& text(const QString& name) { return field(name).text; }
    // Writes a field's text as the user's typing does: when the text really
    // changes, the field's Change handler runs.
    void setFieldText(const QString& name, const QString& text);

    // The handler of an event of a declared control (an element of a control
    // array by its own name, "cmdSocios_2"); raising an event without a
    // handler does nothing.
    void setHandler(const QString& name, ControlEvent event, std::function<void()> handler);
    void raise(const QString& name, ControlEvent event);
    bool hasHandler(const QString& name, ControlEvent event) const;
    // The key filter of a text field (or of a combo that handles its keys):
    // the key code to keep, 0 to drop it. A field without one keeps every key.
    void setKeyFilter(const QString& name, std::function<int(int key)> filter);
    int filterKey(const QString& name, int key);
    bool hasKeyFilter(const QString& name) const { return keyFilters_.contains(name); }

    // A field or label that shows what is chosen in a list: `text` of the
    // item chosen (the description of a service, the name of a country). The
    // rules write it; the window gives the control the room for the widest
    // text the list's items give, so that a choice shows whole and changes
    // no window's size.
    using ChoiceText = std::function<QString(const QString& item)>;
    void describeChoice(const QString& shown, const QString& list, ChoiceText text);
    // The text the control shows for the item now chosen in its list.
    QString choiceText(const QString& shown) const;
    // Every text the control may show: one per item of its list (none for a
    // control that describes no list).
    QStringList choiceTexts(const QString& shown) const;

    // The control that is to take the focus once the rules have run ("" for
    // none): a control's name, an option's element ("OptRectifica_1") or a
    // box ("TxtValor_137"). The window takes it after each refresh.
    void requestFocus(const QString& name);
    // Runs at every focus request, with the control asked for (a form drawn
    // in pages turns to the page that holds it).
    void setFocusFollower(std::function<void(const QString& name)> follower) {
        focusFollower_ = std::move(follower);
    }
    QString takeFocusRequest() { return std::exchange(focusRequest_, QString()); }
    bool hasFocusRequest() const { return !focusRequest_.isEmpty(); }

    // The same controls for reading only: nothing is recorded as changed.
    const OptionPair& option(const QString& name) const;
    const CheckState& check(const QString& name) const;
    const ComboState& combo(const QString& name) const;
    const TabState& tabs(const QString& name) const;
    const FrameState& frame(const QString& name) const;
    const PaymentState& payment(const QString& name) const;
    const ProgressState& progress(const QString& name) const;
    const Box& field(const QString& name) const;

    const ControlDef* definition(const QString& name) const;
    const std::vector<ControlDef>& definitions() const { return defs_; }

    // The controls changed since the last call, and forgets them.
    std::set<QString> takeChanged();
    // Runs when the first change after a takeChanged() is recorded.
    void setChangeNotifier(std::function<void()> notifier) { notifier_ = std::move(notifier); }

private:
    template <typename Map> static auto& find(Map& states, const QString& name, const char* kind);
    // A control found for reading, handed out for change: recorded as changed.
    template <typename State> State& forChange(const State& state, const QString& name) {
        mark(name);
        return const_cast<State&>(state);
    }
    void mark(const QString& name);

    std::vector<ControlDef> defs_;
    std::map<QString, std::size_t> byName_;
    std::map<QString, OptionPair> options_;
    std::map<QString, CheckState> checks_;
    std::map<QString, ComboState> combos_;
    std::map<QString, TabState> tabs_;
    std::map<QString, FrameState> frames_;
    std::map<QString, PaymentState> payments_;
    std::map<QString, ProgressState> progresses_;
    std::map<QString, Box> fields_;
    std::set<QString> changed_;
    std::function<void()> notifier_;
    std::map<std::pair<QString, ControlEvent>, std::function<void()>> handlers_;
    std::map<QString, std::function<int(int)>> keyFilters_;
    std::map<QString, std::pair<QString, ChoiceText>> choices_;
    QString focusRequest_;
    std::function<void(const QString&)> focusFollower_;
};

} // namespace kvr
