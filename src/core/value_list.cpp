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

bool sameStoredValue(const QVariant& value, const QVariant& stored) {
    return (isNumber(value) && isNumber(stored)) ? value.toDouble() == stored.toDouble()
                                                 : value.toString() == stored.toString();
}

const QString* ValueList::textFor(const QVariant& stored) const {
    for (const ValueItem& item : items_) {
        if (sameStoredValue(item.value, stored)) {
            return &item.text;
        }
    }
    return nullptr;
}

} // namespace kvr
