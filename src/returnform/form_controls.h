#pragma once

#include "combo_state.h"

#include <QString>
#include <array>
#include <functional>
#include <map>

namespace kvr {

// A Yes/No question: two option buttons, neither, the first (0) or the
// second (1) selected; selecting one in code runs its click handler, as a
// user's click does.
class OptionPair {
public:
    int value() const { return value_; }
    bool isSelected(int index) const { return value_ == index; }
    // Selects an element and runs the click handler when it was not selected yet.
    void select(int index);
    // Turns both elements off (no handler runs).
    void clear() { value_ = -1; }
    std::array<bool, 2> enabled{true, true};
    std::function<void(int index)> onClick;

private:
    int value_ = -1;
};

// A check box: 0 unchecked, 1 checked, 2 grey; setting another value runs its click handler.
class CheckState {
public:
    int value() const { return value_; }
    void set(int value);
    bool enabled = true;
    std::function<void()> onClick;

private:
    int value_ = 0;
};

// A tab control: the tab shown and which tabs are enabled.
struct TabState {
    int current = 0;
    std::map<int, bool> enabled;
    bool isEnabled(int tab) const {
        const auto it = enabled.find(tab);
        return it == enabled.end() || it->second;
    }
};

struct FrameState {
    bool visible = true;
    bool enabled = true;
};

// The form's other controls by their names: option pairs, check boxes,
// combos, tabs, frames and the texts of read-only fields and labels.
class ControlRegistry {
public:
    OptionPair& option(const QString& name) { return options_[name]; }
    CheckState& check(const QString& name) { return checks_[name]; }
    ComboState& combo(const QString& name) { return combos_[name]; }
    TabState& tabs(const QString& name) { return tabs_[name]; }
    FrameState& frame(const QString& name) { return frames_[name]; }
    QString& text(const QString& name) { return texts_[name]; }

private:
    std::map<QString, OptionPair> options_;
    std::map<QString, CheckState> checks_;
    std::map<QString, ComboState> combos_;
    std::map<QString, TabState> tabs_;
    std::map<QString, FrameState> frames_;
    std::map<QString, QString> texts_;
};

} // namespace kvr
