#include "detail_form.h"

namespace kvr {

void FormRegistry::add(const QString& dialog, DetailFormFactory factory) {
    factories_[dialog] = std::move(factory);
}

std::unique_ptr<DetailForm> FormRegistry::create(const QString& dialog) const {
    const auto it = factories_.find(dialog);
    return it == factories_.end() ? nullptr : it->second();
}

FormRegistry& formRegistry() {
    static FormRegistry registry;
    return registry;
}

} // namespace kvr
