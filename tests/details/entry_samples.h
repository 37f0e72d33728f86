#pragma once

#include "details_fixture.h"

#include <QString>
#include <functional>
#include <ostream>
#include <vector>

namespace kvr::test {

using Members = std::vector<std::pair<QString, QVariant>>;

// What the frame suite needs to drive one declared entry dialog: its members
// for a new row and for modifying the row that `typeValid` writes, the
// reference rows it needs, a valid entry typed as the user would, and a
// field that may change in Modify with a text to type there.
struct EntrySample {
    QString dialog;
    Members newMembers;
    Members modifyMembers;
    std::function<void(db::Database&)> seed;
    std::function<void(details::DetailDialog&)> typeValid;
    QString editableField;
    QString editText;
    // What a field shows once the dialog is cleared for the next row, where
    // the dialog fills it again itself (a combo by its selected index).
    std::vector<std::pair<QString, QString>> shownAfterClear = {};
};

// One sample per declared entry dialog.
const std::vector<EntrySample>& entrySamples();

// The samples of each family of dialogs, kept beside their own tests.
std::vector<EntrySample> retentionSamples();       // retention_entry_test.cpp
std::vector<EntrySample> nonDomiciledSamples();    // nondomiciled_test.cpp
std::vector<EntrySample> trustAndLossSamples();    // trust_loss_test.cpp
std::vector<EntrySample> returnListSamples();      // return_list_entries_test.cpp
std::vector<EntrySample> statementDetailSamples(); // statement_detail_test.cpp
std::vector<EntrySample> industryRecordSamples();  // industry_records_test.cpp

// A failing case names its dialog.
inline void PrintTo(const EntrySample& sample, std::ostream* out) {
    *out << sample.dialog.toStdString();
}

} // namespace kvr::test
