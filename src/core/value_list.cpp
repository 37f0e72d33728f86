#include "value_list.h"

namespace kvr {

namespace {

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

const QString* ValueList::textFor(const QVariant& stored) const {
    for (const ValueItem& item : items_) {
        const bool equal = (isNumber(item.value) && isNumber(stored))
                               ? item.value.toDouble() == stored.toDouble()
                               : item.value.toString() == stored.toString();
        if (equal) {
            return &item.text;
        }
    }
    return nullptr;
}

} // namespace kvr
