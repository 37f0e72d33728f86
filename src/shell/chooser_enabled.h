#pragma once

#include <functional>
#include <utility>

namespace kvr {

// Whether a chooser takes commands: false while a return form opened from it
// is shown. The dialog follows every change through its handler.
class ChooserEnabled {
public:
    bool value() const { return value_; }

    void set(bool value) {
        if (value_ != value) {
            value_ = value;
            if (changed_) {
                changed_(value);
            }
        }
    }

    void onChanged(std::function<void(bool)> handler) { changed_ = std::move(handler); }

private:
    bool value_ = true;
    std::function<void(bool)> changed_;
};

// Keeps a chooser disabled for its own lifetime, however the scope is left.
class DisabledScope {
public:
    explicit DisabledScope(ChooserEnabled& enabled) : enabled_(enabled) { enabled_.set(false); }
    ~DisabledScope() { enabled_.set(true); }
    DisabledScope(const DisabledScope&) = delete;
    DisabledScope& operator=(const DisabledScope&) = delete;

private:
    ChooserEnabled& enabled_;
};

} // namespace kvr
