// What a return covers: the income tax, the ITF, and the two rules that open
// the refund and debt boxes, read from the rectification question and the
// checks of the taxes it rectifies.
#include "frm_qzn_model.h"
#include "messages.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

struct ScopeCase {
    int answer; // -1 unanswered, 0 "No", 1 "Si"
    int renta;  // ChkRenta: 0 unchecked, 1 checked, 2 grey
    int itf;    // ChkITF
    bool incomeTax;
    bool itfCovered;
    bool answeredNoOrIncomeTaxTicked;
    bool rectifiesWithoutIncomeTax;
};

TEST(ReturnScope, FollowsTheRectificationAndTheTaxesItTicks) {
    const ScopeCase cases[] = {
        {-1, 0, 0, false, false, false, false}, {-1, 1, 1, false, false, true, false},
        {0, 0, 0, true, true, true, false},     {0, 2, 2, true, true, true, false},
        {1, 1, 0, true, false, true, false},    {1, 0, 1, false, true, false, true},
        {1, 2, 2, false, false, false, true},   {1, 1, 1, true, true, true, false},
        {1, 0, 0, false, false, false, true},
    };
    for (const ScopeCase& c : cases) {
        ScriptedMessages messages;
        cUtilitarios util{messages};
        FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
        ControlRegistry& controls = form.controls();
        OptionPair& rectifies = controls.option(ctl::OptRectifica);
        if (c.answer < 0) {
            rectifies.clear();
        } else {
            rectifies.select(c.answer);
        }
        controls.check(ctl::ChkRenta).set(c.renta);
        controls.check(ctl::ChkITF).set(c.itf);
        const std::string at = "answer " + std::to_string(c.answer) + ", renta " +
                               std::to_string(c.renta) + ", itf " + std::to_string(c.itf);
        EXPECT_EQ(form.coversIncomeTax(), c.incomeTax) << at;
        EXPECT_EQ(form.coversItf(), c.itfCovered) << at;
        EXPECT_EQ(form.answeredNoOrIncomeTaxTicked(), c.answeredNoOrIncomeTaxTicked) << at;
        EXPECT_EQ(form.rectifiesWithoutIncomeTax(), c.rectifiesWithoutIncomeTax) << at;
    }
}

} // namespace
