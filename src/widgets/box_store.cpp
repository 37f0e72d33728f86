#include "box_store.h"

#include <utility>

namespace kvr {

BoxStore::BoxStore(const std::map<int, Box>& boxes) : boxes_(boxes) {}

std::vector<int> BoxStore::numbers() const {
    std::vector<int> out;
    out.reserve(boxes_.size());
    for (const auto& [n, box] : boxes_) {
        out.push_back(n);
    }
    return out;
}

template <typename Self> auto& BoxStore::stored(Self& self, int n) {
    const auto it = self.boxes_.find(n);
    if (it == self.boxes_.end()) {
        throw UnknownControlError("the form has no box " + std::to_string(n));
    }
    return it->second;
}

void BoxStore::mark(int n) {
    const bool first = changed_.empty();
    changed_.insert(n);
    if (first && notifier_) {
        notifier_();
    }
}

QString BoxStore::text(int n) const {
    return stored(*this, n).text;
}

QString BoxStore::replacedText(int n) const {
    stored(*this, n);
    const auto it = replaced_.find(n);
    return it == replaced_.end() ? QString() : it->second;
}

const Box& BoxStore::box(int n) const {
    return stored(*this, n);
}

Box& BoxStore::box(int n) {
    Box& b = stored(*this, n);
    mark(n);
    return b;
}

void BoxStore::setText(int n, const QString& value) {
    Box& b = stored(*this, n);
    if (b.text == value) {
        return;
    }
    if (kept_ && !(sameFigure_ && sameFigure_(n, b.text, value))) {
        mark(n);
        return;
    }
    write(b, n, value);
}

void BoxStore::showStoredText(int n, const QString& value) {
    Box& b = stored(*this, n);
    if (b.text != value) {
        write(b, n, value);
    }
}

void BoxStore::write(Box& box, int n, const QString& value) {
    replaced_[n] = std::exchange(box.text, value);
    mark(n);
    ++dispatches_;
    if (handler_) {
        handler_(n);
    }
}

void BoxStore::open(int n) {
    Box& b = box(n);
    b.enabled = true;
    b.color = BoxColor::White;
}

void BoxStore::close(int n, bool emptyText) {
    Box& b = box(n);
    b.enabled = false;
    b.color = BoxColor::Grey;
    if (emptyText) {
        setText(n, QString());
    }
}

void BoxStore::lock(int n) {
    Box& b = box(n);
    b.locked = true;
    b.color = BoxColor::Grey;
}

void BoxStore::holdReadOnly(int n) {
    lock(n);
    held_.insert(n);
}

Box BoxStore::shown(int n) const {
    Box state = stored(*this, n);
    if (held_.count(n)) {
        state.locked = true;
        if (state.color == BoxColor::White) {
            state.color = BoxColor::Grey;
        }
    }
    return state;
}

std::set<int> BoxStore::takeChanged() {
    return std::exchange(changed_, {});
}

} // namespace kvr
