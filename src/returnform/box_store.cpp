#include "box_store.h"

namespace kvr {

QString BoxStore::text(int n) const {
    const auto it = boxes_.find(n);
    return it == boxes_.end() ? QString() : it->second.text;
}

const Box* BoxStore::find(int n) const {
    const auto it = boxes_.find(n);
    return it == boxes_.end() ? nullptr : &it->second;
}

void BoxStore::setText(int n, const QString& value) {
    Box& b = boxes_[n];
    if (b.text == value) {
        return;
    }
    b.text = value;
    ++dispatches_;
    if (handler_) {
        handler_(n);
    }
}

void BoxStore::open(int n) {
    Box& b = boxes_[n];
    b.enabled = true;
    b.color = BoxColor::White;
}

void BoxStore::close(int n, bool emptyText) {
    Box& b = boxes_[n];
    b.enabled = false;
    b.color = BoxColor::Grey;
    if (emptyText) {
        setText(n, QString());
    }
}

void BoxStore::lock(int n) {
    Box& b = boxes_[n];
    b.locked = true;
    b.color = BoxColor::Grey;
}

} // namespace kvr
