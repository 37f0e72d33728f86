#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace kvr {

// Whether a stored value equals an item's value: numbers compared as numbers,
// anything else as texts.
bool sameStoredValue(const QVariant& value, const QVariant& stored);

// The value items of a grid column: a stored value and the text shown for it.
struct ValueItem {
    QVariant value;
    QString text;
};

class ValueList {
public:
    void add(const QVariant& value, const QString& text) { items_.push_back({value, text}); }
    const std::vector<ValueItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    // The text shown for a stored value: the first item whose value equals it
    // (numbers compared as numbers, texts as texts); nullptr when none does.
    const QString* textFor(const QVariant& stored) const;

private:
    std::vector<ValueItem> items_;
};

} // namespace kvr
