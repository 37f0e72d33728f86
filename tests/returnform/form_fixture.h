#pragma once

#include "frm_qzn_model.h"
#include "return_form_model.h"

#include <gtest/gtest.h>
#include <map>

namespace kvr::test {

// A return form model without database, with a scripted message service.
class FormFixture : public testing::Test {
protected:
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    BoxStore& boxes = form.boxes();
    ControlRegistry& controls = form.controls();

    void expectTexts(const std::map<int, QString>& expected) {
        for (const auto& [box, text] : expected) {
            EXPECT_EQ(boxes.text(box), text) << "box " << box;
        }
    }
};

using Texts = std::map<int, QString>;

// Runs one calculation alone on a fresh form: the change handling is off, so
// only the boxes the calculation writes change; checks the expected texts.
inline void runCalculationAlone(void (FrmQZNModel::*method)(), const Texts& given,
                                const Texts& expected, const Texts& preset = {}) {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    form.boxes().setChangeHandler({});
    for (const auto* texts : {&preset, &given}) {
        for (const auto& [box, text] : *texts) {
            form.boxes().setText(box, text);
        }
    }
    (form.*method)();
    for (const auto& [box, text] : expected) {
        EXPECT_EQ(form.boxes().text(box), text) << "box " << box;
    }
}

} // namespace kvr::test
