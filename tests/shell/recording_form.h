#pragma once

#include "detail_form.h"

#include <QMap>
#include <functional>
#include <memory>
#include <vector>

namespace kvr::test {

// What the test dialogs saw: the members set in order, their shows and calls.
struct FormLog {
    QStringList created;
    std::vector<std::pair<QString, QVariant>> members;
    int shown = 0;
    std::vector<std::pair<QString, QVariantList>> invoked;
};

// A dialog for the dispatcher's and openers' tests: it records what it is
// given, gives back preset results, and may run code while it is "shown".
class RecordingForm : public DetailForm {
public:
    RecordingForm(FormLog& log, QMap<QString, QVariant> results,
                  std::function<void(RecordingForm&)> onShow)
        : log_(log), results_(std::move(results)), onShow_(std::move(onShow)) {}

    void setMember(const QString& name, const QVariant& value) override {
        log_.members.emplace_back(name, value);
        members_[name] = value;
    }
    QVariant member(const QString& name) const override {
        return results_.contains(name) ? results_.value(name) : members_.value(name);
    }
    void showModal() override {
        ++log_.shown;
        if (onShow_) {
            onShow_(*this);
        }
    }
    void invoke(const QString& method, const QVariantList& arguments) override {
        log_.invoked.emplace_back(method, arguments);
    }

private:
    FormLog& log_;
    QMap<QString, QVariant> members_;
    QMap<QString, QVariant> results_;
    std::function<void(RecordingForm&)> onShow_;
};

// Registers a recording dialog under a name.
inline void addRecordingForm(FormRegistry& registry, FormLog& log, const QString& dialog,
                             QMap<QString, QVariant> results = {},
                             std::function<void(RecordingForm&)> onShow = {}) {
    registry.add(dialog, [&log, dialog, results, onShow] {
        log.created << dialog;
        return std::make_unique<RecordingForm>(log, results, onShow);
    });
}

} // namespace kvr::test
