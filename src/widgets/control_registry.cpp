/*
 * Keeps the state of a form's declared controls, looked up by name, and routes their events. The
 * constructor builds one state per declaration, in maps split by kind, and throws on a repeated
 * name. Lookups throw UnknownControlError for an unknown name, and the writable accessors pass
 * each state through forChange. mark collects changed names and calls the notifier only for the
 * first name since the last takeChanged. Handlers keyed by name and event run through raise, key
 * filters run through filterKey, and choice descriptions derive a field's text from a combo box's
 * items.
 */
#include "control_registry.h"

namespace kvr {

void OptionPair::select(int index) {
    // Selecting the current option again does nothing, so onClick runs only on a real change.
    if (value_ == index) {
        return;
    }
    value_ = index;
    if (onClick) {
        onClick(index);
    }
}

std::vector<int> optionsOnScreen(const ControlDef& pair) {
    std::vector<int> order;
    // The option captioned Si, when there is one, comes first and the others follow in declared
    // order, so captions No, Si give 1, 0.
    const int yes = static_cast<int>(pair.captions.indexOf(QStringLiteral("Si")));
    if (yes >= 0) {
        order.push_back(yes);
    }
    for (int i = 0; i < pair.captions.size(); ++i) {
        if (i != yes) {
            order.push_back(i);
        }
    }
    return order;
}

void CheckState::set(int value) {
    if (value_ == value) {
        return;
    }
    // Stored before onClick runs, so the handler reads the new value.
    value_ = value;
    if (onClick) {
        onClick();
    }
}

void TabState::select(int tab) {
    // Unlike the option pair and the check box, onClick runs even when the tab is already current,
    // and it receives the tab that was current before.
    const int previous = current;
    current = tab;
    if (onClick) {
        onClick(previous);
    }
}

ControlRegistry::ControlRegistry(const std::vector<ControlDef>& controls) : defs_(controls) {
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        const ControlDef& d = defs_[i];
        // emplace keeps the first entry for a repeated name and reports this through second, which
        // ends construction with an exception.
        if (!byName_.emplace(d.name, i).second) {
            throw UnknownControlError("the form declares " + d.name.toStdString() + " twice");
        }
        switch (d.kind) {
        case ControlKind::OptionPair: {
            // An option pair has at least two options, even when fewer captions are declared, and
            // every option takes the control's enabled flag.
            OptionPair pair(std::max<int>(2, static_cast<int>(d.captions.size())));
            pair.enabled.assign(pair.enabled.size(), d.enabled);
            pair.preset(d.value);
            options_.emplace(d.name, std::move(pair));
            break;
        }
        case ControlKind::CheckBox: {
            CheckState check;
            // A negative declared value starts the box at 0, as it starts tabs at tab 0 below.
            check.preset(std::max(d.value, 0));
            check.enabled = d.enabled;
            check.visible = d.visible;
            checks_.emplace(d.name, std::move(check));
            break;
        }
        case ControlKind::ComboBox: {
            ComboState combo;
            combo.enabled = d.enabled;
            combo.visible = d.visible;
            combos_.emplace(d.name, std::move(combo));
            break;
        }
        case ControlKind::Tabs: {
            TabState tabs;
            tabs.current = std::max(d.value, 0);
            for (const int t : d.disabledTabs) {
                tabs.enabled[t] = false;
            }
            for (const int t : d.hiddenTabs) {
                tabs.visible[t] = false;
            }
            tabs_.emplace(d.name, std::move(tabs));
            break;
        }
        case ControlKind::Frame:
        case ControlKind::Button:
        case ControlKind::Grid:
            // Frames, buttons and grids share one kind of state, built from the declared visible
            // and enabled flags.
            frames_.emplace(d.name, FrameState{d.visible, d.enabled});
            break;
        case ControlKind::Payment: {
            PaymentState payment;
            payment.visible = d.visible;
            payment.enabled = d.enabled;
            payment.TipoPago = d.text;
            payments_.emplace(d.name, std::move(payment));
            break;
        }
        case ControlKind::ProgressBar: {
            ProgressState progress;
            progress.visible = d.visible;
            progress.enabled = d.enabled;
            progresses_.emplace(d.name, progress);
            break;
        }
        case ControlKind::TextField:
        case ControlKind::MaskedEdit:
        case ControlKind::Label:
            // A masked field starts empty: its prompts alone ("__/__/____").
            fields_.emplace(d.name,
                            Box{d.text, d.enabled, d.locked, d.visible, d.color, d.maxLength});
            break;
        }
    }
}

template <typename Map>
auto& ControlRegistry::find(Map& states, const QString& name, const char* kind) {
    const auto it = states.find(name);
    if (it == states.end()) {
        throw UnknownControlError("the form has no " + std::string(kind) + " " +
                                  name.toStdString());
    }
    return it->second;
}

void ControlRegistry::mark(const QString& name) {
    // Only the first mark after the set was emptied notifies; later names join the set until
    // takeChanged clears it.
    const bool first = changed_.empty();
    changed_.insert(name);
    if (first && notifier_) {
        notifier_();
    }
}

OptionPair& ControlRegistry::option(const QString& name) {
    // The const lookup does the search and throws for an unknown name; its result and the name
    // then go through forChange.
    return forChange(std::as_const(*this).option(name), name);
}

CheckState& ControlRegistry::check(const QString& name) {
    return forChange(std::as_const(*this).check(name), name);
}

ComboState& ControlRegistry::combo(const QString& name) {
    return forChange(std::as_const(*this).combo(name), name);
}

TabState& ControlRegistry::tabs(const QString& name) {
    return forChange(std::as_const(*this).tabs(name), name);
}

FrameState& ControlRegistry::frame(const QString& name) {
    return forChange(std::as_const(*this).frame(name), name);
}

PaymentState& ControlRegistry::payment(const QString& name) {
    return forChange(std::as_const(*this).payment(name), name);
}

ProgressState& ControlRegistry::progress(const QString& name) {
    return forChange(std::as_const(*this).progress(name), name);
}

Box& ControlRegistry::field(const QString& name) {
    return forChange(std::as_const(*this).field(name), name);
}

const OptionPair& ControlRegistry::option(const QString& name) const {
    return find(options_, name, "option pair");
}

const CheckState& ControlRegistry::check(const QString& name) const {
    return find(checks_, name, "check box");
}

const ComboState& ControlRegistry::combo(const QString& name) const {
    return find(combos_, name, "combo box");
}

const TabState& ControlRegistry::tabs(const QString& name) const {
    return find(tabs_, name, "tab control");
}

const FrameState& ControlRegistry::frame(const QString& name) const {
    // Payment controls and progress bars are checked before frames, so frame() also answers for
    // them.
    const auto payment = payments_.find(name);
    if (payment != payments_.end()) {
        return payment->second;
    }
    const auto progress = progresses_.find(name);
    if (progress != progresses_.end()) {
        return progress->second;
    }
    return find(frames_, name, "frame, button, grid, progress bar or payment control");
}

const PaymentState& ControlRegistry::payment(const QString& name) const {
    return find(payments_, name, "payment control");
}

const ProgressState& ControlRegistry::progress(const QString& name) const {
    return find(progresses_, name, "progress bar");
}

const Box& ControlRegistry::field(const QString& name) const {
    return find(fields_, name, "text field or label");
}

void ControlRegistry::setFieldText(const QString& name, const QString& text) {
    Box& f = field(name);
    // Setting the same text again raises no Change event.
    if (f.text == text) {
        return;
    }
    f.text = text;
    raise(name, ControlEvent::Change);
}

void ControlRegistry::setHandler(const QString& name, ControlEvent event,
                                 std::function<void()> handler) {
    // Only declared names may take a handler; a later call for the same name and event replaces
    // the earlier handler.
    if (!definition(name)) {
        throw UnknownControlError("the form has no control " + name.toStdString());
    }
    handlers_[{name, event}] = std::move(handler);
}

void ControlRegistry::raise(const QString& name, ControlEvent event) {
    const auto it = handlers_.find({name, event});
    if (it != handlers_.end() && it->second) {
        // A copy: the handler may install another one for the same event.
        const std::function<void()> handler = it->second;
        handler();
    }
}

bool ControlRegistry::hasHandler(const QString& name, ControlEvent event) const {
    const auto it = handlers_.find({name, event});
    return it != handlers_.end() && it->second;
}

void ControlRegistry::requestFocus(const QString& name) {
    // Stored even when no follower is set; when there is one, it is told the name at once.
    focusRequest_ = name;
    if (focusFollower_) {
        focusFollower_(name);
    }
}

void ControlRegistry::setKeyFilter(const QString& name, std::function<int(int key)> filter) {
    if (!definition(name)) {
        throw UnknownControlError("the form has no control " + name.toStdString());
    }
    keyFilters_[name] = std::move(filter);
}

void ControlRegistry::describeChoice(const QString& shown, const QString& list, ChoiceText text) {
    // These lookups are made only to throw UnknownControlError when shown is not a field or list
    // is not a combo box; a second call for the same shown field replaces the first.
    std::as_const(*this).field(shown);
    std::as_const(*this).combo(list);
    choices_[shown] = {list, std::move(text)};
}

QString ControlRegistry::choiceText(const QString& shown) const {
    const auto it = choices_.find(shown);
    // Empty when shown has no described choice; otherwise the text function applied to the combo
    // box's current text.
    return it == choices_.end() ? QString() : it->second.second(combo(it->second.first).text());
}

QStringList ControlRegistry::choiceTexts(const QString& shown) const {
    QStringList texts;
    const auto it = choices_.find(shown);
    if (it != choices_.end()) {
        // One text per item of the list, in the list's order.
        for (const QString& item : combo(it->second.first).items()) {
            texts << it->second.second(item);
        }
    }
    return texts;
}

int ControlRegistry::filterKey(const QString& name, int key) {
    const auto it = keyFilters_.find(name);
    // With no filter, or an empty one, the key passes through unchanged.
    return it == keyFilters_.end() || !it->second ? key : it->second(key);
}

const ControlDef* ControlRegistry::definition(const QString& name) const {
    const auto it = byName_.find(name);
    // Points into the declarations copied at construction; nullptr for an unknown name.
    return it == byName_.end() ? nullptr : &defs_[it->second];
}

std::set<QString> ControlRegistry::takeChanged() {
    // Hands back the changed names and leaves the set empty, so the next mark notifies again.
    return std::exchange(changed_, {});
}

} // namespace kvr
