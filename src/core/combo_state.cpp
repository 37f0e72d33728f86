#include "combo_state.h"

namespace kvr {

void ComboState::clear() {
    items_.clear();
    listIndex_ = -1;
}

void ComboState::setListIndex(int index) {
    listIndex_ = (index >= 0 && index < count()) ? index : -1;
    if (onClick) {
        onClick();
    }
}

QString ComboState::text() const {
    return listIndex_ >= 0 ? items_.at(listIndex_) : QString();
}

} // namespace kvr
