#include "form_controls.h"

namespace kvr {

void OptionPair::select(int index) {
    if (value_ == index) {
        return;
    }
    value_ = index;
    if (onClick) {
        onClick(index);
    }
}

void CheckState::set(int value) {
    if (value_ == value) {
        return;
    }
    value_ = value;
    if (onClick) {
        onClick();
    }
}

} // namespace kvr
