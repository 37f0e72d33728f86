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

QStringList ComboState::shownItems() const {
    QStringList shown;
    for (const QString& item : items_) {
        QString text = shownLength > 0 ? item.left(shownLength) : item;
        while (text.endsWith(u' ')) {
            text.chop(1);
        }
        shown << text;
    }
    return shown;
}

QString ComboState::text() const {
    return listIndex_ >= 0 ? items_.at(listIndex_) : QString();
}

} // namespace kvr
