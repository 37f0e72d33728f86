#pragma once

#include "detail_form.h"
#include "form_dispatcher.h"
#include "return_form_link.h"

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
// given, publishes preset results when it is shown, and may run code while it
// is "shown". Base is the kind of dialog its opener asks for.
template <typename Base> class Recording : public Base {
public:
    Recording(const FormProtocol& protocol, FormLog& log, QMap<QString, QVariant> results,
              std::function<void(DetailForm&)> onShow)
        : Base(protocol), log_(log), results_(std::move(results)), onShow_(std::move(onShow)) {}

    void showModal() override {
        ++log_.shown;
        for (auto it = results_.cbegin(); it != results_.cend(); ++it) {
            this->publish(it.key(), it.value());
        }
        if (onShow_) {
            onShow_(*this);
        }
    }

protected:
    void memberSet(const QString& name, const QVariant& value) override {
        log_.members.emplace_back(name, value);
    }
    FormLog& log_;

private:
    QMap<QString, QVariant> results_;
    std::function<void(DetailForm&)> onShow_;
};

using RecordingForm = Recording<DetailForm>;

// The return form as its opener sees it.
class RecordingReturnForm : public Recording<ReturnFormDialog> {
public:
    using Recording::Recording;
    void refreshList(ReturnList) override {}
    int rowCount(ReturnList) const override { return 0; }
    ValueList& valueItems(ReturnList, int) override { return values_; }

private:
    ValueList values_;
};

// The viewer as its opener sees it: a replay without showing is recorded.
class RecordingViewer : public Recording<ReportViewer> {
public:
    using Recording::Recording;
    void pDesencripta(const QString& file, const QString& mode) override {
        log_.invoked.emplace_back(QStringLiteral("pDesencripta"), QVariantList{file, mode});
    }
};

// The protocol of a test dialog: the members and result its dispatcher row
// names (none when no row opens it), plus the preset results.
inline const FormProtocol& recordingProtocol(const QString& dialog,
                                             const QMap<QString, QVariant>& results) {
    // Each registration keeps its own protocol for the life of the test program.
    static std::vector<std::unique_ptr<FormProtocol>> kept;
    auto protocol = std::make_unique<FormProtocol>();
    for (const DispatchRow& row : dispatcherRows()) {
        if (row.dialog != dialog) {
            continue;
        }
        protocol->members = row.members;
        if (row.result == DispatchResult::TwoLabels) {
            protocol->results = {{QStringLiteral("lblTotalGastoCosto"), MemberType::Text},
                                 {QStringLiteral("lblTotMtoRet"), MemberType::Text}};
        } else if (row.result != DispatchResult::None) {
            protocol->results.push_back({row.resultMember, row.result == DispatchResult::Double
                                                               ? MemberType::Double
                                                               : MemberType::Text});
        }
    }
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        if (!protocol->result(it.key())) {
            protocol->results.push_back({it.key(), MemberType::Text});
        }
    }
    kept.push_back(std::move(protocol));
    return *kept.back();
}

// Registers a recording dialog under a name: the return form and the viewer
// as the kinds their openers ask for, any other name as a plain dialog.
inline void addRecordingForm(FormRegistry& registry, FormLog& log, const QString& dialog,
                             QMap<QString, QVariant> results = {},
                             std::function<void(DetailForm&)> onShow = {}) {
    auto make = [&log, dialog, results, onShow]<typename T>(const FormProtocol& protocol) {
        return [&log, &protocol, dialog, results, onShow]() -> std::unique_ptr<DetailForm> {
            log.created << dialog;
            return std::make_unique<T>(protocol, log, results, onShow);
        };
    };
    if (dialog == u"FrmQZN") {
        registry.add(dialog, returnFormProtocol(),
                     make.template operator()<RecordingReturnForm>(returnFormProtocol()));
    } else if (dialog == u"frmPreview") {
        registry.add(dialog, reportViewerProtocol(),
                     make.template operator()<RecordingViewer>(reportViewerProtocol()));
    } else {
        const FormProtocol& protocol = recordingProtocol(dialog, results);
        registry.add(dialog, protocol, make.template operator()<RecordingForm>(protocol));
    }
}

// Registers a recording dialog that declares the given protocol.
inline void addDeclaredRecordingForm(FormRegistry& registry, FormLog& log, const QString& dialog,
                                     const FormProtocol& protocol,
                                     std::function<void(DetailForm&)> onShow = {}) {
    registry.add(dialog, protocol,
                 [&log, &protocol, dialog, onShow]() -> std::unique_ptr<DetailForm> {
                     log.created << dialog;
                     return std::make_unique<RecordingForm>(protocol, log,
                                                            QMap<QString, QVariant>{}, onShow);
                 });
}

} // namespace kvr::test
